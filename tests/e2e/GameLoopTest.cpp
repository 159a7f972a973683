// The whole game as a new player meets it, headless: an empty data folder, the real start-up
// against devcdn's server on 127.0.0.1 (Japan, so only the policy is asked), then the real "InGame"
// and "Skin" scenes, every button pressed through hit testing at its centre and the race driven by
// the built-in player. What a player would notice on the way is checked, not only where it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "game/race/gimmick/BaseGimmick.h"

#include <nlohmann/json.hpp>
#include "LoopbackGame.h"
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
#include "game/services/config/ABTestService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/ads/Ads.h"
#include "support/InGameParts.h"
#include "tools/player/DefaultPlayer.h"
#include "tools/player/UiTargets.h"

namespace {

namespace fs = std::filesystem;
namespace sdk = platform::sdk;

// Game time of a race the built-in player wins, with room.
constexpr int kRaceFrames = 60 * 150;

class GameLoop : public e2e::LoopbackGame, protected testsupport::InGameParts {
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
        const auto centre = tools::player::CentreOnScreen(what->gameObject());
        ASSERT_TRUE(centre) << what->gameObject().name() << " is not on screen";
        engine::ui::tapAt(*centre);
        app_->step();
    }

    static bool Shown(const engine::Ref<engine::Component>& c) {
        return c && c->gameObject().activeInHierarchy();
    }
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

    // Runs until the next "InGame" has been built, as a player in a hurry: a gift is declined, a
    // session reward claimed without its ad. Each such popup is noted with the results so far.
    bool UntilNextScene(engine::Ref<InGamePresenter> before, int cap = 60 * 30) {
        auto press = [this](const engine::Ref<engine::Button>& button, const char* what) {
            met_.push_back({what, Clears()});
            engine::ui::tapAt(*tools::player::CentreOnScreen(button->gameObject()));
            app_->step();
        };
        const bool reloaded = RunUntil(
            [&] {
                if (auto gift = Popup<NormalSkinPopup>(); gift && Shown(gift->CloseBtn))
                    press(gift->CloseBtn, "gift");
                else if (auto reward = Popup<SessionRewardPopup>(); reward && Shown(reward->ClaimBtn))
                    press(reward->ClaimBtn, "session reward");
                return !before && Presenter() && Presenter()->Model();
            },
            cap);
        Frames(2);
        return reloaded;
    }

    // Clears the stage of this scene with the built-in player (Start first when the home panel
    // waits) and runs to the next scene.
    ::testing::AssertionResult ClearStage() {
        auto before = Presenter();
        const size_t results = told_.size();
        if (Shown(Home()) && RaceState() == InGameState::Ready) Tap(Home()->_startBtn);
        KeepRivalsOutOfTheGoal();
        Drive();
        // The clear panel, or in the auto-next variant the next scene.
        // (an auto-next clear with nothing to show loads the next scene in the frame it is booked).
        const auto over = [&] {
            return Shown(Clear()) || (Presenter() && Presenter()->BookedResult()) || told_.size() > results;
        };
        if (!RunUntil(over, kRaceFrames))
            return ::testing::AssertionFailure()
                   << "the race was not won: race state " << static_cast<int>(RaceState())
                   << ", the player on field "
                   << CharacterManager::I()->GetPlayerPresenter()->Model->FieldLevel.value() << " in state "
                   << static_cast<int>(
                          CharacterManager::I()->GetPlayerPresenter()->Model->CurrentStateType.value())
                   << " at z " << CharacterManager::I()->GetPlayerPresenter()->transform().position().z
                   << " with " << CharacterManager::I()->GetPlayerPresenter()->Model->BlockCount.value()
                   << " blocks, stage " << Player().CurrentStageNum();
        if (Shown(Clear())) {
            Frames(30);
            Tap(Clear()->_nextBtn);
        }
        if (!UntilNextScene(before)) return ::testing::AssertionFailure() << "no next scene";
        if (told_.size() != results + 1 || told_.back().Type != ResultType::Clear)
            return ::testing::AssertionFailure() << "not one clear";
        return ::testing::AssertionSuccess();
    }

    // Where each rival stands.
    static std::vector<engine::Vec3> Rivals() {
        std::vector<engine::Vec3> at;
        auto characters = CharacterManager::I();
        for (const auto& r : characters->CharacterList)
            if (r != characters->GetPlayerPresenter()) at.push_back(r->transform().position());
        return at;
    }

    static std::string Countdown() {
        return QFPopupManager::I()->_sessionRewardTimer.as<SessionRewardTimerPanel>()->_timer->text();
    }
    static bool CountdownShown() {
        return QFPopupManager::I()->_sessionRewardTimer->gameObject().activeSelf();
    }

    // A first session's reward: three minutes of race time (the player idles on stage 1, whose
    // rivals never finish), the countdown's "Unlock", back home, the popup at the Ready, and its
    // claim or its ad's reward taken. The coins it paid.
    int EarnSessionReward(bool watchAd) {
        EXPECT_TRUE(NewPlayer(address_));
        Tap(Home()->_startBtn);
        Frames(1);
        EXPECT_TRUE(CountdownShown());
        EXPECT_EQ(Countdown(), "2:59");
        if (!RunUntil([] { return Countdown() == "Unlock"; }, 60 * 240)) {
            ADD_FAILURE() << "the countdown shows " << Countdown();
            return 0;
        }
        EXPECT_GE(engine::Time::now(engine::Clock::Scaled), 180.0) << "three minutes of race time";
        Frames(60);
        EXPECT_FALSE(Popup<SessionRewardPopup>()) << "not during the race";
        EXPECT_EQ(RaceState(), InGameState::Playing);

        auto before = Presenter();
        Tap(Home()->_homeReturnBtn);
        if (!RunUntil([] { return Popup<SessionRewardPopup>() != nullptr; }, 60)) {
            ADD_FAILURE() << "no session reward at the next Ready";
            return 0;
        }
        EXPECT_NE(Presenter(), before);
        EXPECT_EQ(RaceState(), InGameState::Ready);
        auto popup = Popup<SessionRewardPopup>();
        EXPECT_EQ(popup->_claimCoin->text(), "200");
        EXPECT_EQ(popup->_mult->text(),
                  "\xC3\x97"
                  "3");
        EXPECT_FALSE(CountdownShown());
        Frames(30);
        const int coins = Player().Coin();
        Tap(watchAd ? popup->RewardBtn : popup->ClaimBtn);
        EXPECT_TRUE(RunUntil([&] { return !popup; }, 60 * 10)) << "the popup leaves after its coins";
        Frames(2);
        EXPECT_TRUE(WalletShown());
        EXPECT_EQ(Wallet(), std::to_string(Player().Coin()));
        return Player().Coin() - coins;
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
    // Clears so far, the one whose sequence is running included.
    int Clears() const {
        int n = 0;
        for (const auto& r : told_) n += r.Type == ResultType::Clear;
        auto presenter = Presenter();
        return n + (presenter && presenter->BookedResult() == ResultType::Clear);
    }
    struct Met {
        std::string what;
        int clears;  // when it came
        bool operator==(const Met&) const = default;
    };
    std::vector<InGameResult> told_;
    engine::Disposable results_;
    std::vector<Met> met_;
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
    EXPECT_EQ(met_, (std::vector<Met>{{"gift", 1}}));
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

// With the first-gift flag the first clear offers a gift, and then every third clear.
TEST_F(GameLoop, AGiftIsOfferedAtTheFirstClearAndAtEveryThirdAfter) {
    ASSERT_TRUE(NewPlayer(address_));
    for (int stage = 1; stage <= 7; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(Home()->_stageLevelText->text(), "Level " + std::to_string(stage));
        ASSERT_TRUE(ClearStage());
    }
    std::vector<int> gifts;
    for (const Met& m : met_)
        if (m.what == "gift") gifts.push_back(m.clears);
    EXPECT_EQ(gifts, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 8");
}

TEST_F(GameLoop, ReturningHomeFromTheRaceKeepsTheStageAndTellsNoResult) {
    ASSERT_TRUE(NewPlayer(address_));
    const int stageId = Stage().NowStageDTO->Id;
    auto runnerZ = [] { return CharacterManager::I()->GetPlayerPresenter()->transform().position().z; };
    const float start = runnerZ();
    Tap(Home()->_startBtn);
    Drive();
    Frames(120);
    EXPECT_GT(runnerZ(), start + 3.0f) << "the runner is on its way";
    ASSERT_TRUE(Shown(Home()->_homeReturnBtn));
    auto before = Presenter();
    Tap(Home()->_homeReturnBtn);
    ASSERT_TRUE(RunUntil([&] { return !before && Presenter() && Presenter()->Model(); }, 10));
    Frames(2);
    EXPECT_TRUE(Shown(Home()));
    EXPECT_EQ(RaceState(), InGameState::Ready);
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 1");
    EXPECT_EQ(Stage().NowStageDTO->Id, stageId);
    EXPECT_TRUE(told_.empty());
    EXPECT_FLOAT_EQ(runnerZ(), start) << "back on the start line";
}

// The boost: a rewarded ad, then the race starts with 30 blocks; the next stage starts with none.
TEST_F(GameLoop, TheBoostStartsThatRaceWithThirtyBlocksAndTheNextOneWithout) {
    ASSERT_TRUE(NewPlayer(address_));
    auto boost = Home()->_rewardBtn;
    EXPECT_EQ(boost->_boostText->text(), "+30 size");
    ASSERT_TRUE(RunUntil([&] { return boost->_activeImageTrn->gameObject().activeSelf(); }, 60 * 5))
        << "an ad is ready";
    const size_t shows = sdk::recorder().count("ads.showRewarded");
    Tap(boost->_rewardBtn);
    EXPECT_EQ(sdk::recorder().count("ads.showRewarded"), shows + 1);
    EXPECT_EQ(RaceState(), InGameState::Ready) << "nothing before the ad's reward";
    ASSERT_TRUE(RunUntil([] { return RaceState() == InGameState::Playing; }, 60 * 10));
    Frames(1);
    auto& runner = *CharacterManager::I()->GetPlayerPresenter()->Model;
    EXPECT_EQ(runner.BlockCount.value(), 30);
    EXPECT_FALSE(Shown(Home()));
    ASSERT_TRUE(ClearStage());

    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    Frames(1);
    EXPECT_EQ(CharacterManager::I()->GetPlayerPresenter()->Model->BlockCount.value(), 0)
        << "the next stage is not boosted";
}

// Effects sound in the first race; switched off in the settings, the next race is silent.
TEST_F(GameLoop, SoundSwitchedOffInTheSettingsSilencesTheNextRace) {
    ASSERT_TRUE(NewPlayer(address_));
    ASSERT_TRUE(Player().Sound()) << "on at a first launch";
    auto loudest = [this](int frames) {
        size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            app_->step();
            most = std::max(most, engine::Audio::mixer().voiceCount());
        }
        return most;
    };
    Tap(Home()->_startBtn);
    Drive();
    EXPECT_GT(loudest(600), 0u) << "the race's effects sound";
    auto before = Presenter();
    Tap(Home()->_homeReturnBtn);
    ASSERT_TRUE(RunUntil([&] { return !before && Presenter() && Presenter()->Model(); }, 10));
    Frames(2);

    Tap(Home()->_settingBtn);
    ASSERT_TRUE(RunUntil([] { return Popup<ConfigPopup>() != nullptr; }, 30));
    Frames(30);
    auto config = Popup<ConfigPopup>();
    EXPECT_EQ(config->_soundStateText->text(), "ON");
    Tap(config->_soundBtn);
    EXPECT_EQ(config->_soundStateText->text(), "OFF");
    EXPECT_FALSE(Player().Sound());
    Tap(config->_closeBtn);
    ASSERT_TRUE(RunUntil([] { return Popup<ConfigPopup>() == nullptr; }, 60));

    Tap(Home()->_startBtn);
    ASSERT_EQ(RaceState(), InGameState::Playing);
    Drive();
    EXPECT_EQ(loudest(600), 0u) << "not one effect";
}

// A name typed into the home panel's field is the runner's label, in this race and the next launch.
TEST_F(GameLoop, ATypedNameIsTheRunnersLabel) {
    ASSERT_TRUE(NewPlayer(address_));
    auto label = [] {
        auto view = CharacterManager::I()->GetPlayerPresenter()->View();
        return view && view->_nameCanvas && view->_nameCanvas->_nameText
                   ? view->_nameCanvas->_nameText->text()
                   : std::string("(none)");
    };
    EXPECT_EQ(Home()->_inputFieldNameText->text(), "Player");
    Tap(Home()->_nameInputField);
    engine::ui::endEdit(Home()->_nameInputField, "Kaito");
    Frames(1);
    Tap(Home()->_startBtn);
    EXPECT_EQ(label(), "Kaito");

    Launch(data_, address_, "Asia/Tokyo");
    ASSERT_TRUE(RunUntil([] { return Presenter() && Presenter()->Model(); }));
    Frames(2);
    EXPECT_EQ(Home()->_inputFieldNameText->text(), "Kaito");
    Tap(Home()->_startBtn);
    EXPECT_EQ(label(), "Kaito");
}

struct SessionRewardCase {
    const char* name;
    bool watchAd;
    int paid;
};

class SessionReward : public GameLoop, public ::testing::WithParamInterface<SessionRewardCase> {};

TEST_P(SessionReward, AfterThreeMinutesOfRacingItUnlocksAndPaysAtTheNextReady) {
    EXPECT_EQ(EarnSessionReward(GetParam().watchAd), GetParam().paid);
    EXPECT_EQ(Saved().Coin, GetParam().paid);
}

INSTANTIATE_TEST_SUITE_P(Ways, SessionReward,
                         ::testing::Values(SessionRewardCase{"Claim", false, 200},
                                           SessionRewardCase{"Ad", true, 600}),
                         [](const auto& info) { return std::string(info.param.name); });

// The skin screen from the home panel: a skin bought with the coins, none while they do not
// reach the price, one unlocked by an ad without coins; the next race wears the last one.
TEST_F(GameLoop, SkinsAreBoughtWithCoinsAndUnlockedByAnAdWithout) {
    ASSERT_EQ(EarnSessionReward(true), 600);
    const int price = 500;
    const int owned = Service::Skin()->GetPlayerSkinListCount();
    Tap(Home()->_skinBtn);
    ASSERT_TRUE(RunUntil([] { return engine::World::findFirstActive<SkinView>() != nullptr; }, 30));
    Frames(30);
    auto view = engine::World::findFirstActive<SkinView>();
    EXPECT_FALSE(Shown(Home())) << "the skin screen replaces the home panel";
    ASSERT_TRUE(view->PurchaseSkinBtn->interactable);

    Tap(view->PurchaseSkinBtn);
    EXPECT_EQ(Player().Coin(), 600 - price);
    EXPECT_EQ(Wallet(), std::to_string(600 - price));
    EXPECT_EQ(Service::Skin()->GetPlayerSkinListCount(), owned + 1);
    const int bought = Player().PlayerSkinId();
    EXPECT_TRUE(Service::Skin()->IsPlayerUnlock(bought));

    EXPECT_FALSE(view->PurchaseSkinBtn->interactable) << "100 coins do not reach the price";
    Frames(30);
    Tap(view->PurchaseSkinBtn);
    EXPECT_EQ(Player().Coin(), 600 - price);
    EXPECT_EQ(Service::Skin()->GetPlayerSkinListCount(), owned + 1) << "nothing without the coins";

    Tap(view->UnlockSkinBtn);
    ASSERT_TRUE(RunUntil([&] { return Service::Skin()->GetPlayerSkinListCount() == owned + 2; }, 60 * 10))
        << "the ad's reward unlocks the next skin";
    EXPECT_EQ(Player().Coin(), 600 - price) << "for no coins";
    const int unlocked = Player().PlayerSkinId();
    EXPECT_NE(unlocked, bought);
    Frames(30);

    auto before = Presenter();
    Tap(view->BackBtn);
    ASSERT_TRUE(RunUntil([&] { return !before && Presenter() && Presenter()->Model(); }, 30));
    Frames(2);
    EXPECT_TRUE(Shown(Home()));
    const auto skin = Service::Skin()->GetSkinDTO(unlocked);
    ASSERT_TRUE(skin);
    int parts = 0;
    std::function<void(const engine::Transform&)> walk = [&](const engine::Transform& t) {
        for (const auto& child : t.children()) {
            parts += child->gameObject().name() == skin->Name + "(Clone)";
            walk(*child);
        }
    };
    walk(CharacterManager::I()->GetPlayerPresenter()->transform());
    EXPECT_GT(parts, 0) << "the runner wears " << skin->Name;
    EXPECT_EQ(Saved().Coin, 600 - price);
}

// The auto-next variant comes with the testA master, chosen by the remote configuration.
constexpr const char* kTestA = R"({"appPlatform": {"remoteValues": {"masterEnv": "testA"}}})";

struct AutoNextRow {
    const char* name;
    bool ad, skin;  // show_auto_win_ad, show_auto_skin_popup
};
constexpr AutoNextRow kAutoNextRows[] = {
    {"AdAndSkin", true, true}, {"AdOnly", true, false}, {"SkinOnly", false, true}, {"Neither", false, false}};

class AutoNext : public GameLoop, public ::testing::WithParamInterface<AutoNextRow> {
protected:
    static void SetUpTestSuite() {
        GameLoop::SetUpTestSuite();
        for (const AutoNextRow& row : kAutoNextRows) {
            const fs::path tree =
                Publish(std::string("auto-") + row.name, {"prd", "testA"}, [row](const fs::path& t) {
                    nlohmann::json params;
                    std::ifstream(t / "parameter.json") >> params;
                    for (size_t i = 2; i < params.size(); ++i) {
                        if (params[i][1] == "show_auto_win_ad") params[i][2] = row.ad ? 1 : 0;
                        if (params[i][1] == "show_auto_skin_popup") params[i][2] = row.skin ? 1 : 0;
                        if (params[i][1] == "fullscreen_ad_show_game_start_time") params[i][2] = 0;
                    }
                    std::ofstream(t / "parameter.json", std::ios::trunc) << params.dump();
                });
            ASSERT_FALSE(tree.empty());
            rows_[row.name] = Serve(tree, e2e::kJapan);
        }
    }
    static inline std::map<std::string, std::string> rows_;  // each row's server
};

// A clear pays at once without a panel; the interstitial and the gift come as the row's flags say;
// the next stage starts by itself.
TEST_P(AutoNext, AClearIsPaidWithoutAPanelAndTheNextStageStartsByItself) {
    ASSERT_TRUE(NewPlayer(rows_.at(GetParam().name), kTestA));
    ASSERT_TRUE(Service::ABTest()->IsAutoNextStage()) << "the testA master";
    EXPECT_TRUE(Shown(Home()))
        << "the first stage of the launch waits on the home panel (show_auto_first_home)";
    const size_t interstitials = sdk::recorder().count("ads.showInterstitial");
    bool panel = false;
    auto before = Presenter();
    Tap(Home()->_startBtn);
    Drive();
    ASSERT_TRUE(RunUntil(
        [&] {
            panel = panel || Shown(Clear());
            return (Presenter() && Presenter()->BookedResult()) || !told_.empty();
        },
        kRaceFrames));
    ASSERT_TRUE(UntilNextScene(before));
    EXPECT_FALSE(panel) << "no clear panel";
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_EQ(told_[0].Type, ResultType::Clear);
    EXPECT_GE(told_[0].Coins, 40);
    EXPECT_EQ(Player().Coin(), told_[0].Coins);
    EXPECT_EQ(sdk::recorder().count("ads.showInterstitial") - interstitials, GetParam().ad ? 1u : 0u);
    EXPECT_EQ(met_ == (std::vector<Met>{{"gift", 1}}), GetParam().skin) << "the gift offer";
    EXPECT_EQ(RaceState(), InGameState::Playing) << "stage 2 starts by itself";
    EXPECT_FALSE(Shown(Home()));
    EXPECT_EQ(Player().CurrentStageNum(), 2);
}

INSTANTIATE_TEST_SUITE_P(Rows, AutoNext, ::testing::ValuesIn(kAutoNextRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Back home from a race, the home panel waits this once; the stage after the next clear starts
// by itself again.
TEST_F(GameLoop, InTheAutoNextVariantReturningHomeMakesTheHomePanelWaitOnce) {
    ASSERT_TRUE(NewPlayer(address_, kTestA));
    ASSERT_TRUE(Service::ABTest()->IsAutoNextStage());
    ASSERT_TRUE(ClearStage());
    ASSERT_EQ(RaceState(), InGameState::Playing) << "stage 2 starts by itself";
    Frames(60);
    auto before = Presenter();
    Tap(Home()->_homeReturnBtn);
    ASSERT_TRUE(RunUntil([&] { return !before && Presenter() && Presenter()->Model(); }, 10));
    Frames(60);
    EXPECT_EQ(RaceState(), InGameState::Ready) << "the home panel waits";
    EXPECT_TRUE(Shown(Home()));
    EXPECT_EQ(Home()->_stageLevelText->text(), "Level 2");
    ASSERT_TRUE(ClearStage());
    EXPECT_EQ(RaceState(), InGameState::Playing) << "stage 3 starts by itself";
    EXPECT_FALSE(Shown(Home()));
}

}  // namespace
