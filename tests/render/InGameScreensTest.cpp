// The "InGame" scene as drawn in the 450 x 800 window: the home panel over the race with the ad
// SDK's bottom banner, the race's interface, the clear panel's roulette and the game-over panel,
// the session countdown beside their labels and under their dims. Each check looks at the pixels inside a
// named element, so a black or empty frame fails.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "RaceWindow.h"
#include "WindowedTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/rx/Broker.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/content/ui/UiKit.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/race/stage/StageManager.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/home/HomeRewardBtn.h"
#include "game/screens/ingame/InGameScene.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/screens/reward/SessionRewardTimerPanel.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdkscreens/SdkScreens.h"
#include "support/ShippedGame.h"
#include "support/TestAds.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using game::content::UiKit;
using rendertest::differs;
using rendertest::near;

const Vec4 kBannerBack{0.85f, 0.93f, 1.0f, 1.0f};  // the simulated banner's face
const Vec4 kBannerBorder{0.2f, 0.45f, 0.85f, 1.0f};

// The gauge's empty track: dark at 0.75 alpha over whatever lies behind it.
bool Dark(Vec4 c) {
    return c.r + c.g + c.b < 1.1f;
}

class InGameScreensTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        testsupport::ShippedGame game;
        game.stageNum = StageNum();
        game.userId = "render";
        game.changeMaster = [this] { ChangeMaster(); };
        ASSERT_TRUE(testsupport::loadShippedGame(game));
        platform::sdkscreens::install();
        testsupport::startTestAds(
            {"render-test-key", "00000000000000b1", "00000000000000a1", "00000000000000c1"});
        ASSERT_TRUE(runUntil(testsupport::adsStarted));
        // The countdown overlay and the gift popup with their own classes, as the game sets them.
        RewardPopupClasses::Register();
        game::screens::RegisterInGameScene();
        engine::Scenes::load(std::string(GlobalSceneName::InGame));
        frames(3);
        view_ = engine::World::findFirstActive<InGameView>();
        ASSERT_TRUE(view_);
    }
    void TearDown() override {
        RewardPopupClasses::Clear();
        WindowedTest::TearDown();
        testsupport::unloadShippedGame();
    }

    virtual int StageNum() const { return 1; }
    virtual void ChangeMaster() {}

    // The screen point at (u, v) of the element's rect (0..1 from its bottom-left corner).
    static Vec2 At(const engine::Component& c, float u, float v) {
        return rendertest::pointOf(c.gameObject(), u, v);
    }
    static Vec4 Pixel(const engine::Texture& shot, Vec2 p) { return rendertest::pixelAt(shot, p); }
    // Pixels of `ink` (within tolerance) along the middle third of an element's rect.
    static int InkInside(const engine::Texture& shot, const engine::Component& c, Vec4 ink) {
        int hits = 0;
        for (float u = 0.02f; u < 1.0f; u += 0.01f)
            for (float v = 0.35f; v <= 0.65f; v += 0.05f)
                if (near(Pixel(shot, At(c, u, v)), ink, 0.1f)) ++hits;
        return hits;
    }
    void StartRace() {
        engine::ui::click(view_->_homePanel->_startBtn);
        frames(2);
        ASSERT_EQ(InGameManager::I()->CurrentInGameState.value(), InGameState::Playing);
    }

    // The session countdown as a race start leaves it: counting, about three minutes to go.
    static void StartCountdown() {
        auto stage = Service::Stage();
        stage->IsSessionRewardCountStart = true;
        stage->SessionRewardTimer = 175.0f;
    }
    static SessionRewardTimerPanel& Countdown() {
        return *QFPopupManager::I()->_sessionRewardTimer.as<SessionRewardTimerPanel>();
    }
    static int CountdownInk(const engine::Texture& shot) {
        return InkInside(shot, *Countdown()._timer, UiKit::Colors::White);
    }
    // Whether the countdown's gift badge shows in its own bright colour.
    static bool CountdownBright(const engine::Texture& shot) {
        auto badge = Countdown().gameObject().transform().find("TimerBtn/GiftIcon");
        if (!badge) return false;
        auto image = badge->gameObject().getComponent<engine::Image>();
        return near(Pixel(shot, At(*image, 0.2f, 0.5f)), image->color, 0.1f);
    }
    static void SetParam(std::string_view keyword, float value) {
        for (auto& p : Singleton<DBModel>::I().Game.Parameter.Cache)
            if (p.Keyword == keyword) p.Number = value;
    }
    // Clears the stage and leaves the clear panel by Next; the gift popup of the first clear opens
    // and has played its show animation.
    engine::Ref<NormalSkinPopup> ClearToTheGiftPopup() {
        // An interstitial after Next would cover the screen until a click.
        SetParam("show_after_win_ad", 0);
        engine::Broker::publish(std::string(GlobalEventName::Clear));
        if (!runUntil([&] { return view_->_clearPanel->gameObject().activeSelf(); })) return {};
        frames(5);
        engine::ui::click(view_->_clearPanel->_nextBtn);
        engine::Ref<NormalSkinPopup> popup;
        runUntil([&] { return bool(popup = engine::World::findFirstActive<NormalSkinPopup>()); });
        if (!popup) return {};
        runUntil([&] {
            const auto s = popup->Animator->currentState(0);
            return s.name == "Show" && s.normalizedTime >= 1.0;
        });
        frames(2);
        return popup;
    }

    engine::Ref<InGameView> view_;
};

TEST_F(InGameScreensTest, HomePanelShowsLevelStartAndTheBannerBelowItsButtons) {
    frames(20);
    auto shot = capture("home");
    ASSERT_TRUE(shot);
    auto& home = *view_->_homePanel;

    const Vec4 start = UiKit::Colors::Yes;
    for (auto [u, v] : {std::pair{0.05f, 0.1f}, {0.95f, 0.1f}, {0.05f, 0.9f}, {0.95f, 0.9f}, {0.5f, 0.15f}})
        EXPECT_TRUE(near(Pixel(*shot, At(*home._startBtn, u, v)), start))
            << "Start button at " << u << "," << v;
    EXPECT_GT(InkInside(*shot, *home._startBtn->getComponentInChildren<engine::Text>(), UiKit::Colors::White),
              20)
        << "the Start label";
    ASSERT_EQ(home._stageLevelText->text(), "Level 1");
    EXPECT_GT(InkInside(*shot, *home._stageLevelText, UiKit::Colors::White), 30) << "the Level 1 text";

    // The banner fills the bottom strip; every button of the panel ends above it.
    for (float x : {10.0f, 225.0f, 440.0f})
        EXPECT_TRUE(near(shot->pixel(static_cast<int>(x), 20), kBannerBack));
    // Its blue border marks its top edge.
    const float bannerTop = platform::sdkscreens::kBannerHeight;
    int border = 0;
    for (int y = static_cast<int>(bannerTop) - 3; y <= static_cast<int>(bannerTop) + 1; ++y)
        if (near(shot->pixel(225, y), kBannerBorder, 0.1f)) ++border;
    EXPECT_GT(border, 0) << "the banner's top edge";
    for (const engine::Button* b : {home._startBtn.get(), home._settingBtn.get(), home._skinBtn.get(),
                                    home._rewardBtn->gameObject().getComponent<engine::Button>().get()})
        EXPECT_GT(At(*b, 0.5f, 0.0f).y, bannerTop + 4) << b->gameObject().name() << " sits above the banner";
}

TEST_F(InGameScreensTest, TheRaceShowsTheGaugeItsStageTextAndTheReturnHomeButton) {
    StartRace();
    frames(10);
    auto shot = capture("race");
    ASSERT_TRUE(shot);

    auto& gage = *view_->_stageProgressGage;
    EXPECT_TRUE(Dark(Pixel(*shot, At(gage, 0.05f, 0.5f)))) << "the empty gauge at the start";
    EXPECT_GT(InkInside(*shot, *view_->_stageProgressText, UiKit::Colors::White), 3) << "the stage number";

    auto& home = *view_->_homePanel;
    ASSERT_EQ(home._inGameStageText->text(), "STAGE1");
    EXPECT_GT(InkInside(*shot, *home._inGameStageText, UiKit::Colors::White), 30) << "STAGE1";
    EXPECT_TRUE(near(Pixel(*shot, At(*home._homeReturnBtn, 0.1f, 0.15f)), UiKit::Colors::Accent))
        << "the return-home button";
    EXPECT_FALSE(near(Pixel(*shot, At(*home._startBtn, 0.5f, 0.15f)), UiKit::Colors::Yes)) << "Start is gone";
}

// The runners wait on the start line in the lower part of the window, above the buttons.
TEST_F(InGameScreensTest, TheRunnersOnTheStartLineShowAroundTheHomePanelsButtons) {
    frames(20);
    auto shot = capture("home-runners");
    ASSERT_TRUE(shot);
    const auto& runners = CharacterManager::I()->CharacterList;
    ASSERT_GE(runners.size(), 2u);
    for (const auto& runner : runners) {
        const rendertest::RunnerSeen seen = rendertest::runnerSeenIn(*shot, *runner);
        const std::string name = runner->gameObject().name();
        ASSERT_GT(seen.onScreen, 0) << name;
        EXPECT_GE(seen.inHue * 4, seen.onScreen * 3) << name << ": " << seen.inHue << " of " << seen.onScreen;
    }
}

// The countdown on the home panel and in the race: every label of both shows whole beside it.
TEST_F(InGameScreensTest, TheSessionCountdownLeavesTheLevelAndStageLabelsWhole) {
    frames(20);
    auto& home = *view_->_homePanel;
    auto bare = capture("home-bare");
    ASSERT_TRUE(bare);
    const int level = InkInside(*bare, *home._stageLevelText, UiKit::Colors::White);
    const int name = InkInside(*bare, *home._inputFieldNameText, UiKit::Colors::Ink);
    ASSERT_GT(level, 30);
    StartCountdown();
    ASSERT_TRUE(runUntil([] { return Countdown().gameObject().activeInHierarchy(); }, 10));
    auto shot = capture("home-countdown");
    ASSERT_TRUE(shot);
    EXPECT_GT(CountdownInk(*shot), 10) << "the countdown " << Countdown()._timer->text();
    EXPECT_GE(InkInside(*shot, *home._stageLevelText, UiKit::Colors::White) * 100, level * 97) << "Level 1";
    EXPECT_GE(InkInside(*shot, *home._inputFieldNameText, UiKit::Colors::Ink) * 100, name * 97) << "the name";

    StartRace();
    frames(10);
    QFPopupManager::I()->HideSessionRewardTimer();
    auto race = capture("race-bare");
    ASSERT_TRUE(race);
    const int stage = InkInside(*race, *home._inGameStageText, UiKit::Colors::White);
    ASSERT_GT(stage, 30);
    QFPopupManager::I()->ShowSessionRewardTimer();
    shot = capture("race-countdown");
    ASSERT_TRUE(shot);
    EXPECT_GT(CountdownInk(*shot), 10) << "the countdown in the race";
    EXPECT_GE(InkInside(*shot, *home._inGameStageText, UiKit::Colors::White) * 100, stage * 97) << "STAGE1";
    for (float u : {0.1f, 0.9f})
        EXPECT_TRUE(near(Pixel(*shot, At(*home._homeReturnBtn, u, 0.15f)), UiKit::Colors::Accent))
            << "the return-home button at " << u;
}

// The clear panel dims the screen; the countdown goes dim with the race under it.
TEST_F(InGameScreensTest, TheSessionCountdownSitsUnderTheClearPanelsDim) {
    StartCountdown();
    StartRace();
    frames(5);
    auto race = capture("countdown-race");
    ASSERT_TRUE(race);
    ASSERT_GT(CountdownInk(*race), 10);
    ASSERT_TRUE(CountdownBright(*race));

    engine::Broker::publish(std::string(GlobalEventName::Clear));
    ASSERT_TRUE(runUntil([&] { return view_->_clearPanel->gameObject().activeSelf(); }));
    frames(10);
    auto clear = capture("countdown-clear");
    ASSERT_TRUE(clear);
    ASSERT_TRUE(Countdown().gameObject().activeInHierarchy()) << "still counting";
    EXPECT_EQ(CountdownInk(*clear), 0) << "the countdown under the clear panel's dim";
    EXPECT_FALSE(CountdownBright(*clear)) << "its badge under the dim";
    EXPECT_GT(InkInside(*clear, *view_->_clearPanel->_getCoinText, UiKit::Colors::White), 20);
}

TEST_F(InGameScreensTest, TheGiftPopupDimsTheCountdownAndTheClearPanelStaysGoneWhenItCloses) {
    StartCountdown();
    StartRace();
    auto& clear = *view_->_clearPanel;
    const Vec4 reward = clear._rewardBtn->gameObject().getComponent<engine::Image>()->color;
    auto popup = ClearToTheGiftPopup();
    ASSERT_TRUE(popup);
    auto shot = capture("gift");
    ASSERT_TRUE(shot);
    ASSERT_TRUE(Countdown().gameObject().activeInHierarchy());
    EXPECT_FALSE(CountdownBright(*shot)) << "the countdown under the popup";
    EXPECT_TRUE(near(Pixel(*shot, At(*popup->GetBtn, 0.05f, 0.5f)),
                     popup->GetBtn->gameObject().getComponent<engine::Image>()->color))
        << "the popup's Get button";

    engine::ui::click(popup->CloseBtn);
    ASSERT_TRUE(runUntil([&] { return !popup; }));
    // The frames until the next scene: the cleared stage under its dim, never the panel again.
    int checked = 0;
    for (int i = 0; i < 3 && view_; ++i) {
        shot = capture("after-gift");
        ASSERT_TRUE(shot);
        if (!view_) break;
        ++checked;
        EXPECT_FALSE(near(Pixel(*shot, At(*clear._rewardBtn, 0.05f, 0.5f)), reward, 0.1f)) << "frame " << i;
        EXPECT_EQ(InkInside(*shot, *clear._getCoinText, UiKit::Colors::White), 0) << "frame " << i;
    }
    EXPECT_GT(checked, 0) << "the next scene came before a frame of the cleared one was drawn";
}

TEST_F(InGameScreensTest, AMouseClickOnStartStartsTheRace) {
    frames(5);
    pushClick(At(*view_->_homePanel->_startBtn, 0.5f, 0.5f));
    ASSERT_TRUE(
        runUntil([] { return InGameManager::I()->CurrentInGameState.value() == InGameState::Playing; }, 30));
    EXPECT_FALSE(view_->_homePanel->gameObject().activeSelf());
}

// A window resized wider than the phone's shape: the panels keep their full height in it.
class WideWindowTest : public InGameScreensTest {
protected:
    void configure(engine::AppConfig& c) override { c.windowSize = {600, 700}; }

    // Every corner of the element's rect inside the frame, above the banner strip.
    static void ExpectInside(const engine::Texture& shot, const engine::Component& c) {
        for (auto [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}}) {
            const Vec2 p = At(c, u, v);
            EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(shot.width()) &&
                        p.y >= platform::sdkscreens::kBannerHeight &&
                        p.y <= static_cast<float>(shot.height()))
                << c.gameObject().name() << " corner " << u << "," << v << " at " << p.x << "," << p.y;
        }
    }
};

TEST_F(WideWindowTest, TheHomePanelAndTheRaceInterfaceStayInTheWindow) {
    frames(20);
    auto shot = capture("wide-home");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 600);
    auto& home = *view_->_homePanel;
    const std::vector<const engine::Component*> panel{home._stageLevelText.get(), home._nameInputField.get(),
                                                      home._startBtn.get(),       home._settingBtn.get(),
                                                      home._skinBtn.get(),        home._rewardBtn.get()};
    for (const engine::Component* c : panel) ExpectInside(*shot, *c);
    EXPECT_GT(InkInside(*shot, *home._stageLevelText, UiKit::Colors::White), 30) << "the Level 1 text";
    EXPECT_TRUE(near(Pixel(*shot, At(*home._startBtn, 0.05f, 0.1f)), UiKit::Colors::Yes)) << "Start";

    StartRace();
    frames(10);
    shot = capture("wide-race");
    ASSERT_TRUE(shot);
    const std::vector<const engine::Component*> hud{home._inGameStageText.get(), home._homeReturnBtn.get(),
                                                    view_->_stageProgressGage.get()};
    for (const engine::Component* c : hud) ExpectInside(*shot, *c);
    EXPECT_GT(InkInside(*shot, *home._inGameStageText, UiKit::Colors::White), 30) << "STAGE1";
}

// Stage 7: four fields before the goal.
class FourFieldStageTest : public InGameScreensTest {
protected:
    int StageNum() const override { return 7; }
    // Its Start shows no interstitial first, as stage 1's does not.
    void ChangeMaster() override {
        for (auto& order : Singleton<DBModel>::I().Game.StageOrder.Cache) order.IsShowStartAds = 0;
    }
};

TEST_F(FourFieldStageTest, TheGaugeIsHalfFullAfterFieldTwoOfFour) {
    StartRace();
    ASSERT_EQ(StageManager::I()->FieldList.size(), 5u);
    CharacterManager::I()->GetPlayerPresenter()->Model->SetFieldLevel(2);
    auto& gage = *view_->_stageProgressGage;
    // The gauge's 0.3-s tween, in the window's measured time.
    ASSERT_TRUE(runUntil([&] { return gage.fillAmount() >= 0.5f; }));
    auto shot = capture("gauge");
    ASSERT_TRUE(shot);
    EXPECT_FLOAT_EQ(gage.fillAmount(), 0.5f);
    const Vec4 fill = gage.color;
    for (float u : {0.05f, 0.25f, 0.45f}) EXPECT_TRUE(near(Pixel(*shot, At(gage, u, 0.5f)), fill)) << u;
    for (float u : {0.55f, 0.75f, 0.95f}) EXPECT_TRUE(Dark(Pixel(*shot, At(gage, u, 0.5f)))) << u;
    EXPECT_EQ(view_->_stageProgressText->text(), "7");
}

TEST_F(InGameScreensTest, TheClearPanelsRouletteShowsEachSegmentInItsColour) {
    StartRace();
    engine::Broker::publish(std::string(GlobalEventName::Clear));
    ASSERT_TRUE(runUntil([&] { return view_->_clearPanel->gameObject().activeSelf(); }));
    frames(10);
    auto& clear = *view_->_clearPanel;
    const auto& segments = clear._magnifyRateList;
    ASSERT_EQ(segments.size(), 5u);
    // The swinging arrow would cover whichever wedge it is over at the capture.
    clear._activeArrowMove = false;
    clear._arrowTrn->gameObject().setActive(false);
    auto shot = capture("clear");
    ASSERT_TRUE(shot);

    // Each wedge's middle, halfway out from the wheel's centre (the lit rim lies further out).
    auto& cells = *clear._cellParentTrn->gameObject().getComponent<engine::RectTransform>();
    const auto r = cells.rect();  // the wheel's centre is the middle of its bottom edge
    float sum = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        sum += segments[i]._rate;
        const float mid = 1.8f * (sum - segments[i]._rate / 2);
        const float t = (180.0f - mid) * 3.14159265f / 180.0f;
        const Vec2 local{r.x + r.width / 2 + 0.5f * r.width / 2 * std::cos(t),
                         r.y + 0.5f * r.width / 2 * std::sin(t)};
        const Vec2 p = *cells.localToScreen(local);
        EXPECT_TRUE(near(Pixel(*shot, p), clear._colorList[i % 5], 0.04f)) << "segment " << i;
    }
    EXPECT_FALSE(clear._coinText->text().empty());
    EXPECT_GT(InkInside(*shot, *clear._getCoinText, UiKit::Colors::White), 20) << clear._getCoinText->text();
}

TEST_F(InGameScreensTest, TheGameOverPanelShowsItsThreeButtons) {
    StartRace();
    engine::Broker::publish(std::string(GlobalEventName::GameOver));
    ASSERT_TRUE(runUntil([&] { return view_->_gameOverPanel->gameObject().activeSelf(); }));
    frames(10);
    auto shot = capture("gameover");
    ASSERT_TRUE(shot);
    auto& over = *view_->_gameOverPanel;
    for (const engine::Button* b : {over._addCoinBtn.get(), over._skipLevelBtn.get(), over._nextBtn.get()}) {
        const Vec4 face = b->gameObject().getComponent<engine::Image>()->color;
        EXPECT_TRUE(near(Pixel(*shot, At(*b, 0.03f, 0.5f)), face)) << b->gameObject().name();
        EXPECT_GT(At(*b, 0.5f, 0.0f).y, platform::sdkscreens::kBannerHeight + 4) << b->gameObject().name();
    }
    EXPECT_GT(InkInside(*shot, *over._multCoinText, UiKit::Colors::White), 10) << over._multCoinText->text();
}

}  // namespace
