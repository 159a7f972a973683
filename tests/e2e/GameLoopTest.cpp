// The whole game as a new player meets it, headless: an empty data folder, the real start-up
// against devcdn's server on 127.0.0.1 (Japan, so only the policy is asked), then the real "InGame"
// and "Skin" scenes, every button pressed through hit testing at its centre and the race driven by
// the built-in player. What a player would notice on the way is checked, not only where it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include "LoopbackGame.h"
#include "app/UiTargets.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/view/CharacterView.h"
#include "game/race/view/NameCanvas.h"
#include "game/screens/Screens.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/home/HomeRewardBtn.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/screens/skin/SkinView.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/ads/Ads.h"
#include "tools/player/DefaultPlayer.h"

namespace {

namespace fs = std::filesystem;

// Game time of a race the built-in player wins, with room.
constexpr int kRaceFrames = 60 * 150;

class GameLoop : public e2e::LoopbackGame {
protected:
    static void SetUpTestSuite() {
        const fs::path tree = Publish("cdn", {"prd", "testA"});
        ASSERT_FALSE(tree.empty());
        address_ = Serve(tree, e2e::kJapan);
        // Stage 1's rivals run for the goal, so a player who stands still loses it.
        const fs::path losing = Publish("lose", {"prd"}, [](const fs::path& tables) {
            nlohmann::json orders;
            std::ifstream(tables / "stage_order.json") >> orders;
            const auto& columns = orders[0];
            const size_t col =
                std::find(columns.begin(), columns.end(), "is_npc_enter_goal") - columns.begin();
            orders[2][col] = 1;
            std::ofstream(tables / "stage_order.json", std::ios::trunc) << orders.dump();
        });
        ASSERT_FALSE(losing.empty());
        losingAddress_ = Serve(losing, e2e::kJapan);
    }

    void SetUp() override {
        results_ = InGameResults::OnResult().subscribe([this](const InGameResult& r) { told_.push_back(r); });
    }
    void TearDown() override {
        results_.dispose();
        LoopbackGame::TearDown();
    }

    void RegisterScenes() override { Screens::Register(); }

    // A first launch: the policy accepted with its button, up to the home panel (or, in the
    // auto-next variant, the race that starts by itself).
    ::testing::AssertionResult NewPlayer(const std::string& address, const std::string& sdkScript = {}) {
        data_ = NewDataFolder();
        Launch(data_, address, "Asia/Tokyo", sdkScript);
        auto policy = WaitForPopup<PrivacyPolicyConsentPopup>();
        if (!policy) return ::testing::AssertionFailure() << "no policy popup";
        Tap(policy->_closeBtn);
        if (!RunUntil([] { return Presenter() && Presenter()->Model(); }))
            return ::testing::AssertionFailure() << "no \"InGame\" after the policy";
        Frames(2);
        return ::testing::AssertionSuccess();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    // A press and release at the centre of what the player sees, then that frame.
    template <class T>
    void Tap(const engine::Ref<T>& what) {
        ASSERT_TRUE(what);
        const auto centre = app::CentreOnScreen(what->gameObject());
        ASSERT_TRUE(centre) << what->gameObject().name() << " is not on screen";
        engine::ui::tapAt(*centre);
        app_->step();
    }

    static engine::Ref<InGamePresenter> Presenter() {
        return engine::World::findFirstActive<InGamePresenter>();
    }
    static engine::Ref<InGameView> View() { return engine::World::findFirstActive<InGameView>(); }
    static engine::Ref<HomePanel> Home() { return View() ? View()->_homePanel : engine::Ref<HomePanel>(); }
    static engine::Ref<ClearPanel> Clear() {
        return View() ? View()->_clearPanel : engine::Ref<ClearPanel>();
    }
    static engine::Ref<GameOverPanel> GameOver() {
        return View() ? View()->_gameOverPanel : engine::Ref<GameOverPanel>();
    }
    static bool Shown(const engine::Ref<engine::Component>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
    static InGameState RaceState() { return InGameManager::I()->CurrentInGameState.value(); }
    static PlayerService& Player() { return *Service::Player(); }
    static StageService& Stage() { return *Service::Stage(); }
    static std::string Wallet() { return QFPopupManager::I()->_wallet->_coin->text(); }
    static bool WalletShown() { return QFPopupManager::I()->_wallet->gameObject().activeSelf(); }
    template <class T>
    static engine::Ref<T> Popup() {
        auto p = engine::World::findFirstActive<T>();
        return p && !p->IsHiding() ? p : engine::Ref<T>();
    }

    // The built-in player steers this scene's runner.
    static void Drive() {
        engine::GameObject::create("Driver")->addComponent<tools::player::DefaultPlayer>();
    }

    // Runs until the next "InGame" has been built, declining a gift on the way as a player in a
    // hurry does.
    bool UntilNextScene(engine::Ref<InGamePresenter> before, int cap = 60 * 30) {
        const bool reloaded = RunUntil(
            [&] {
                if (auto gift = Popup<NormalSkinPopup>(); gift && Shown(gift->CloseBtn)) {
                    ++giftsDeclined_;
                    engine::ui::tapAt(*app::CentreOnScreen(gift->CloseBtn->gameObject()));
                    app_->step();
                }
                return !before && Presenter() && Presenter()->Model();
            },
            cap);
        Frames(2);
        return reloaded;
    }

    // Where each rival stands.
    static std::vector<engine::Vec3> Rivals() {
        std::vector<engine::Vec3> at;
        auto characters = CharacterManager::I();
        for (const auto& r : characters->CharacterList)
            if (r != characters->GetPlayerPresenter()) at.push_back(r->transform().position());
        return at;
    }

    // The player row as the data folder holds it, read with a database model of its own.
    PlayerInfoDTO Saved() {
        app_.reset();
        KeyValueStoreUtility::SetPersistentDataPath(data_.string());
        DBModel stored;
        EXPECT_EQ(stored.InitNow(), SQLiteHelper::kOk) << stored.InitError();
        const PlayerInfoDTO* row = stored.Player.PlayerInfo.Value();
        return row ? *row : PlayerInfoDTO{};
    }

    static inline std::string address_, losingAddress_;
    fs::path data_;
    std::vector<InGameResult> told_;
    engine::Disposable results_;
    int giftsDeclined_ = 0;
};

TEST_F(GameLoop, AWonRaceIsPaidAndSavedAndTheNextStageFollowsItsPopups) {
    ASSERT_TRUE(NewPlayer(address_));
    ASSERT_TRUE(Shown(Home()));
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 1");
    EXPECT_TRUE(WalletShown());
    EXPECT_EQ(Wallet(), "0");

    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    EXPECT_FALSE(Shown(Home()));
    EXPECT_FALSE(WalletShown()) << "the race hides the wallet";
    EXPECT_EQ(Home()->_inGameStageText->text(), "STAGE1");
    Drive();
    // Every rival runs: none keeps to one spot over ten seconds of the race.
    std::vector<float> travelled(Rivals().size(), 0.0f);
    for (int second = 0; second < 10; ++second) {
        const auto before = Rivals();
        Frames(60);
        const auto after = Rivals();
        for (size_t i = 0; i < travelled.size(); ++i) travelled[i] += glm::length(after[i] - before[i]);
    }
    ASSERT_EQ(travelled.size(), 3u) << "stage 1 races three rivals";
    for (size_t i = 0; i < travelled.size(); ++i) EXPECT_GT(travelled[i], 10.0f) << "rival " << i;
    EXPECT_GT(View()->_stageProgressGage->fillAmount(), 0.0f) << "the gauge follows the player";

    ASSERT_TRUE(RunUntil([] { return Shown(Clear()); }, kRaceFrames)) << "the built-in player wins";
    const int coins = Clear()->_coinCount;
    EXPECT_GE(coins, 40) << "stage 1 pays 40 times the goal's rate";
    EXPECT_EQ(Clear()->_getCoinText->text(), "$" + std::to_string(coins) + " is enough");
    EXPECT_TRUE(WalletShown());
    EXPECT_EQ(Wallet(), "0") << "nothing paid before the player leaves";
    Frames(30);
    auto before = Presenter();
    Tap(Clear()->_nextBtn);
    EXPECT_EQ(Player().Coin(), coins) << "paid as the player leaves";

    // The first clear offers a gift skin (the first-gift flag); declining it leads on.
    ASSERT_TRUE(RunUntil([] { return Popup<NormalSkinPopup>() != nullptr; }, 60 * 5)) << "the gift offer";
    ASSERT_TRUE(UntilNextScene(before));
    EXPECT_EQ(giftsDeclined_, 1);
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], (InGameResult{ResultType::Clear, 1, coins}));
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 2");
    EXPECT_EQ(Wallet(), std::to_string(coins)) << "the next home panel's wallet";
    EXPECT_EQ(RaceState(), InGameState::Ready);

    const PlayerInfoDTO saved = Saved();
    EXPECT_EQ(saved.Coin, coins);
    EXPECT_EQ(saved.CurrentStageNum, 2);
}

TEST_F(GameLoop, ALostRaceShowsTheGameOverPanelAndTheSameStageComesAgain) {
    ASSERT_TRUE(NewPlayer(losingAddress_));
    const int stageId = Stage().NowStageDTO->Id;
    Tap(Home()->_startBtn);
    // The player runs to the last field and stops there; the rivals catch up and run for the goal.
    Drive();
    auto& player = *CharacterManager::I()->GetPlayerPresenter()->Model;
    ASSERT_TRUE(RunUntil([&] { return player.FieldLevel.value() >= StageManager::I()->LastFieldLevel(); },
                         kRaceFrames));
    engine::destroy(engine::World::findFirstActive<tools::player::DefaultPlayer>()->gameObject().ref());
    Frames(1);
    engine::Input::setJoystickOverride({0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([] { return Shown(GameOver()); }, kRaceFrames)) << "a rival wins";
    EXPECT_EQ(RaceState(), InGameState::Lose);
    EXPECT_FALSE(Shown(Clear()));
    EXPECT_EQ(GameOver()->_multCoinText->text(), "120");
    Frames(30);
    auto before = Presenter();
    Tap(GameOver()->_nextBtn);
    EXPECT_EQ(Player().Coin(), 40) << "the stage's coins, without the ad's multiple";
    ASSERT_TRUE(UntilNextScene(before));
    EXPECT_EQ(Wallet(), "40");
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0], (InGameResult{ResultType::GameOver, 1, 40}));
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 1");
    EXPECT_EQ(Stage().NowStageDTO->Id, stageId) << "the same stage again";
    EXPECT_EQ(Saved().CurrentStageNum, 1);
}

}  // namespace
