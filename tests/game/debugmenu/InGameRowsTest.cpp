// The debug rows in the real "InGame" scene that the real start-up loads: one result per race
// whatever comes later, the stage rows' reloads, the name field, and the ad, crash and clock rows
// over the running game.
#include <string>
#include <vector>

#include "RealScenesFixture.h"
#include "engine/rx/Broker.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/widgets/InputField.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/time/QFTimeUtil.h"
#include "game/debugmenu/DebugService.h"
#include "game/debugmenu/list/DebugChangeValueItem.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/StageManager.h"
#include "game/race/state/BaseState.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/screens/ingame/InGameResults.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "platform/fs/Files.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/ads/Ads.h"

namespace {

namespace sdk = platform::sdk;

// Records each result told to the outside in told_, so a test can check how many there were as
// well as what they said.
class InGameRowsTest : public RealScenesFixture {
protected:
    void SetUp() override {
        // Subscribed before a test calls Launch, so a result told at any point of the run is
        // recorded.
        results_ = InGameResults::OnResult().subscribe([this](const InGameResult& r) { told_.push_back(r); });
    }
    void TearDown() override {
        // The subscription's lambda writes to this object, so it ends before the rest is taken
        // down.
        results_.dispose();
        RealScenesFixture::TearDown();
    }

    // Looked up on each call, because a reload of the scene replaces the presenter and the view; a
    // reference kept across it would point to the old one.
    static engine::Ref<InGamePresenter> Presenter() {
        return engine::World::findFirstActive<InGamePresenter>();
    }
    static engine::Ref<InGameView> View() { return engine::World::findFirstActive<InGameView>(); }
    static engine::Ref<HomePanel> Home() { return View() ? View()->_homePanel : engine::Ref<HomePanel>(); }
    static InGameState RaceState() { return InGameManager::I()->CurrentInGameState.value(); }
    void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button);
        engine::ui::click(button);
        app_->step();
    }
    // The next "InGame" is up: the presenter seen before replaced, its first frames run. A gift
    // skin offered on the way is declined, as a player in a hurry would.
    bool WaitForReload(engine::Ref<InGamePresenter> before) {
        for (int i = 0; i < 600; ++i) {
            if (!before && Presenter()) {
                Frames(3);
                return true;
            }
            auto gift = engine::World::findFirstActive<NormalSkinPopup>();
            // The popup is closed once its button accepts clicks; until then the loop just steps
            // on. Left open, it could hold up the reload.
            if (gift && gift->CloseBtn && gift->CloseBtn->isInteractable()) engine::ui::click(gift->CloseBtn);
            app_->step();
        }
        return false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app_->step();
    }
    // Changes rows that already have this key and adds none, so an unknown key has no effect.
    static void SetParameter(std::string_view key, float value) {
        for (auto& row : Singleton<DBModel>::I().Game.Parameter.Cache)
            if (row.Keyword == key) row.Number = value;
    }

    std::vector<InGameResult> told_;
    engine::Disposable results_;
};

TEST_F(InGameRowsTest, EachResultRowBooksOneResultAlsoWhenTheRaceEndsByItselfAfterwards) {
    Launch();
    struct Case {
        const char* row;
        ResultType booked;
        bool raceLosesLater;  // else the race wins later
        int stageAfter;
    };
    // The order matters because the player carries over: the clear moves stage 1 to 2, and the
    // game over then starts at 2 and stays there.
    const std::vector<Case> cases = {
        {"クリア", ResultType::Clear, true, 2},
        {"ゲームオーバー", ResultType::GameOver, false, 2},
    };
    for (const Case& c : cases) {
        // The subscription spans both cases, so the first one's result is dropped before the
        // second is counted.
        told_.clear();
        ASSERT_TRUE(Presenter() && Home());
        // Read before the race, since a clear moves the number on while the told result carries
        // the stage that was raced.
        const int stage = Service::Player()->CurrentStageNum();
        Tap(Home()->_startBtn);
        ASSERT_EQ(RaceState(), InGameState::Playing);
        std::vector<std::string> messages;
        auto heard =
            engine::Broker::receive().subscribe([&](const std::string& t) { messages.push_back(t); });
        UseRow(InGameMenu, c.row);
        ASSERT_EQ(Presenter()->BookedResult(), c.booked) << c.row;

        // The race ends by itself: a rival reaches the goal, or the race is won.
        if (c.raceLosesLater) {
            // Puts the rival on the last field at its last gimmick, so that entering the next
            // field takes it over the goal. The state is Lose as soon as the call returns, with no
            // frame in between.
            auto& npc = *CharacterManager::I()->GetCharacterPresenterByCharacterId(1)->Model;
            npc.SetFieldLevel(StageManager::I()->LastFieldLevel());
            npc.CurrentGimmick = npc.MyGimmickList.back();
            npc.GetState(CharacterStateType::Normal)->EnterNextField();
            ASSERT_EQ(RaceState(), InGameState::Lose);
        } else {
            InGameManager::I()->SetInGameState(InGameState::Win);
        }
        // 90 frames cover that second as long as a frame lasts more than 1/90 s.
        Frames(90);  // past the race's own message, 1 s after its end
        const std::string own = c.raceLosesLater ? "GameOver" : "Clear";
        // Both messages go out, "Clear" then "GameOver" in the first case and the reverse in the
        // second. The checks below show that the second one changes neither the booked result nor
        // the panel.
        EXPECT_EQ(messages,
                  (std::vector<std::string>{c.booked == ResultType::Clear ? "Clear" : "GameOver", own}))
            << "the row's message, then the race's own";
        // The lambda holds a reference to `messages`, which ends with this pass of the loop.
        heard.dispose();
        EXPECT_EQ(Presenter()->BookedResult(), c.booked) << c.row;
        auto clear = View()->_clearPanel;
        auto lost = View()->_gameOverPanel;
        EXPECT_EQ(clear->gameObject().activeSelf(), c.booked == ResultType::Clear) << c.row;
        EXPECT_EQ(lost->gameObject().activeSelf(), c.booked == ResultType::GameOver) << c.row;

        // The coins are read right before and right after the tap, so `paid` is what the button
        // credited: 100 before and 130 after would make 30. Reading before the reload keeps later
        // credits out.
        const int coins = Service::Player()->Coin();
        auto before = Presenter();
        Tap(c.booked == ResultType::Clear ? clear->_nextBtn : lost->_nextBtn);
        const int paid = Service::Player()->Coin() - coins;
        ASSERT_TRUE(WaitForReload(before)) << c.row << testing::PrintToString(popups_);
        ASSERT_EQ(told_.size(), 1u) << c.row;
        EXPECT_EQ(told_[0], (InGameResult{c.booked, stage, paid})) << c.row;
        // Without this, a result of 0 coins and a payment of 0 would agree in the comparison above
        // and pass.
        EXPECT_GT(paid, 0) << c.row;
        EXPECT_EQ(Service::Player()->CurrentStageNum(), c.stageAfter) << c.row;
    }
}

TEST_F(InGameRowsTest, TheStageRowsReloadTheRaceWithTheRightStage) {
    Launch();
    // Turns the player's stage number into the id of the stage at that place in the order; the two
    // need not be equal.
    auto orderStage = [](int number) {
        return Service::Stage()->GetStageOrderDTOByPlayerStageNum(number).StageId;
    };
    struct Case {
        const char* row;
        int stageAfter;  // the player's stage number after the row
    };
    // From stage 1: next, next, previous, retry.
    const std::vector<Case> cases = {
        {"次のステージに移動", 2},
        {"次のステージに移動", 3},
        {"前のステージに移動", 2},
        {"リトライ", 2},
    };
    for (const Case& c : cases) {
        auto before = Presenter();
        // Kept for the retry row, which must bring back the very stage just raced; the other rows
        // are checked against the stage order.
        const int raced = Service::Stage()->NowStageDTO->Id;
        UseRow(PlayerMenu, c.row);
        ASSERT_TRUE(WaitForReload(before)) << c.row;
        EXPECT_EQ(Service::Player()->CurrentStageNum(), c.stageAfter) << c.row;
        ASSERT_TRUE(Service::Stage()->NowStageDTO) << c.row;
        // The row is a plain character pointer, so it is made a string first; comparing pointers
        // would compare addresses, not texts.
        if (std::string(c.row) == "リトライ")
            EXPECT_EQ(Service::Stage()->NowStageDTO->Id, raced) << "the same race again";
        else
            EXPECT_EQ(Service::Stage()->NowStageDTO->Id, orderStage(c.stageAfter)) << c.row;
        EXPECT_EQ(Home()->_stageLevelText->text(), "Level " + std::to_string(c.stageAfter)) << c.row;
        // Checks the new scene's own model as well, so a service that moved on while the scene
        // built another stage would fail.
        EXPECT_EQ(Presenter()->Model()->Stage.Id, Service::Stage()->NowStageDTO->Id) << "the scene builds it";
    }
}

TEST_F(InGameRowsTest, HotKeysAreIgnoredWhileTheNameIsTyped) {
    Launch();
    auto field = Home()->_nameInputField;
    ASSERT_TRUE(field);
    field->focus();
    // Counted before the keys, so a key that got through and reloaded the scene shows as a higher
    // number.
    const int loads = Loads("InGame");
    for (engine::Key k :
         {DebugMenu::DebugPresenter::Alpha1, DebugMenu::DebugPresenter::R, DebugMenu::DebugPresenter::Space})
        Press(k);
    EXPECT_FALSE(Menu()->HasOpenList());
    EXPECT_EQ(Loads("InGame"), loads);
    // Done typing, the same key opens the first menu.
    field->submitEdit("Racer");
    // One frame lets the end of the edit take effect before the key is pressed. That the menu then
    // opens shows that the focus held the keys back, not a dead menu.
    app_->step();
    Press(DebugMenu::DebugPresenter::Alpha1);
    EXPECT_TRUE(Menu()->HasOpenList());
}

TEST_F(InGameRowsTest, OverTheGameEachTestAdShowsTheCrashIsLoggedAndTheClockOnlyChangesItsRow) {
    Launch();
    ASSERT_TRUE(RunUntil(
        [] { return sdk::ads().isInterstitialReady(Service::Ad()->MAXInterStitialAdInstance.AdUnitId); }));
    // Set before the row is used, so that neither the start time nor the rate keeps this ad from
    // showing.
    SetParameter(ParamKey::fullscreen_ad_show_game_start_time, 0);
    SetParameter(ParamKey::fullscreen_ad_rate, 1);

    UseRow(AdMenu, "インステ広告を表示する");
    EXPECT_TRUE(RunUntil([] { return sdk::recorder().count("ads.interstitial.displayed") == 1; }, 10));
    // The rewarded ad is requested after the interstitial has closed, so the test stops here if it
    // does not close within 600 frames. Waiting for a count of exactly 1 also fails if one click
    // shows two ads.
    ASSERT_TRUE(RunUntil([] { return sdk::recorder().count("ads.interstitial.hidden") == 1; }, 600));
    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }));
    UseRow(AdMenu, "動画リワード広告を表示する");
    EXPECT_TRUE(RunUntil([] { return sdk::recorder().count("ads.rewarded.displayed") == 1; }, 10));
    ASSERT_TRUE(RunUntil([] { return sdk::recorder().count("ads.rewarded.hidden") == 1; }, 600));

    UseRow(CrashlyticsMenu, "テストクラッシュを送信する");
    // Read from the file on disk, so the entry must have been written by the end of the frame that
    // delivered the click.
    const auto log = platform::fs::readAll(data_ / sdk::EventLog::kFileName);
    ASSERT_TRUE(log);
    EXPECT_NE(log->find("\"name\":\"appPlatform.testCrash\""), std::string::npos);

    // A month on the manual clock: stored, the clock row green, the game's clock as it was.
    UseRow(TimeMenu, "手動設定");
    auto month = MenuRow(0, "月: ").as<DebugMenu::DebugChangeValueItem>();
    ASSERT_TRUE(month);
    // Taken before the click, so that a shift of the game's own clock by the new setting would
    // show in the difference.
    const int64_t before = QFTimeUtil::GetNow();
    engine::ui::click(month->_plus);
    app_->step();
    EXPECT_TRUE(DebugMenu::DebugService::IsManualDateTime());
    // A month is 28 to 31 days, so the shortest, 28 * 86400 = 2419200 seconds, is the bound that
    // holds from any starting date.
    EXPECT_GE(DebugMenu::DebugService::GetManualDiffTime(), 28 * 86400);
    // One second is allowed because the frame stepped after the click may cross a second boundary.
    EXPECT_LE(QFTimeUtil::GetNow() - before, 1) << "the game clock is never offset";
    auto clock = MenuRow(TimeMenu, "設定時刻: ");
    ASSERT_TRUE(clock);
    EXPECT_EQ(clock->_title->color, (engine::Vec4{0, 1, 0, 1}));
}

}  // namespace
