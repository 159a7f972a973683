// The clear panel with its bonus roulette and the game-over panel: what each way out pays, the
// buttons a pending rewarded ad turns off, and the result a scene books.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "InGameFixture.h"
#include "engine/ui/graphics/Image.h"
#include "game/base/constants/GlobalEventName.h"
#include "game/framework/popup/QFPopupManager.h"

namespace {

using namespace ingame_test;

// Rates are percentages of the wheel. The multiplier is raised before it is stored, so the first
// segment gets 2, the second 3 and so on; multipliers stay distinct and never equal 1.
std::vector<ArrowRateValue> Segments(std::initializer_list<float> rates) {
    std::vector<ArrowRateValue> list;
    int mult = 1;
    for (float r : rates) {
        ArrowRateValue v;
        v._rate = r;
        v._magnifyRate = ++mult;
        list.push_back(v);
    }
    return list;
}

TEST(RouletteTest, TheSegmentUnderTheArrowBelongsToTheEarlierSegmentAtEachBoundary) {
    const auto segments = Segments({50, 30, 20});
    const struct {
        float pct;
        // The running sums of 50, 30 and 20 are 50, 80 and 100, and a share belongs to the first
        // segment whose sum is not below it: 80 is still segment 1, 80.1 is segment 2. A share
        // past the total, such as 100.1, falls back to segment 0 rather than to an index out of
        // range.
        int segment;
    } cases[] = {{0, 0}, {49.9f, 0}, {50, 0}, {50.1f, 1}, {80, 1}, {80.1f, 2}, {100, 2}, {100.1f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ClearPanel::SegmentAt(segments, c.pct), c.segment) << "pct " << c.pct;
}

TEST(RouletteTest, TheArrowSwingsFromUprightToTheLeftEndThenToTheRightEnd) {
    const struct {
        float arrowRate;
        float pct;
    } cases[] = {{90, 50}, {135, 25}, {180, 0}, {270, 50}, {360, 100}, {450, 50}, {540, 0}, {-90, 50}};
    for (const auto& c : cases)
        EXPECT_NEAR(ClearPanel::ShareUnderArrow(c.arrowRate), c.pct, 1e-3f) << "rate " << c.arrowRate;
}

class ResultPanelsTest : public InGameTest {
protected:
    // The race is on and ends as `topic` says (the race publishes it 1 s after Win or Lose).
    void RaceEndsWith(std::string_view topic) {
        LoadInGame();
        Tap(Home()->_startBtn);
        // A failed ASSERT returns from this helper only; the calling test goes on, so tests that
        // depend on the panel being open check that themselves.
        ASSERT_EQ(RaceState(), InGameState::Playing);
        // The topic is published directly, which spares each test the second between the race's
        // end and its result.
        Publish(topic);
        Frames(1);
    }
    // Counts requests to show a rewarded ad, whatever their outcome, so a blocked tap is seen as
    // an unchanged count.
    static size_t RewardedShows() { return Calls("ads.showRewarded").size(); }
};

TEST_F(ResultPanelsTest, TheRouletteHasAtMostFiveSegmentsAddingUpToAHundredEachInItsColour) {
    RaceEndsWith(GlobalEventName::Clear);
    const auto& list = Clear()->_magnifyRateList;
    ASSERT_FALSE(list.empty());
    EXPECT_LE(list.size(), 5u);
    float sum = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i]._rate;
        EXPECT_GT(list[i]._rate, 0.0f);
        ASSERT_TRUE(list[i]._cell && list[i]._cellOn);
        auto image = list[i]._cell->getComponent<engine::Image>();
        EXPECT_EQ(image->color, Clear()->_colorList[i % 5]) << "segment " << i;
        // Each image is filled up to the running sum, not just by its own share: rates of 50, 30
        // and 20 would give fills of 0.5, 0.8 and 1. The wedges therefore overlap, and only the
        // drawing order checked at the end leaves each one its visible part.
        EXPECT_FLOAT_EQ(image->fillAmount(), sum / 100) << "segment " << i;
    }
    EXPECT_FLOAT_EQ(sum, 100.0f);
    // The labels, in wheel order.
    auto labels = Clear()->_bonusRouletteParentTrn->children();
    // The loop below indexes the labels by segment, so a differing count has to stop the test
    // here.
    ASSERT_EQ(labels.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(labels[i]->gameObject().getComponent<engine::Text>()->text(),
                  "x" + std::to_string(list[i]._magnifyRate));
    // Segment 0 lies on top, so each wedge shows its own colour.
    EXPECT_EQ(list.front()._cell->transform().siblingIndex(), static_cast<int>(list.size()) - 1);
}

TEST_F(ResultPanelsTest, TheArrowStartsUprightSwingsLeftAndLightsTheSegmentUnderIt) {
    RaceEndsWith(GlobalEventName::Clear);
    auto& clear = *Clear();
    const float mid = clear._arrowTrn->localEulerAngles().z;
    // The swing covers 90 degrees in 30 frames, about 3 per frame, so a tolerance of 4 forgives
    // being one frame off but not two.
    EXPECT_NEAR(mid, 0.0f, 4.0f) << "upright";
    // The frame already run in RaceEndsWith plus these 29 make the 30 frames of a quarter swing.
    Frames(29);  // half a second more: the left end
    EXPECT_NEAR(clear._arrowTrn->localEulerAngles().z, 90.0f, 4.0f);
    EXPECT_EQ(clear._bonusRateIndex, 0);
    Frames(30);
    EXPECT_NEAR(clear._arrowTrn->localEulerAngles().z, 0.0f, 4.0f) << "back upright";
    Frames(30);
    EXPECT_NEAR(clear._arrowTrn->localEulerAngles().z, -90.0f, 4.0f) << "the right end";
    const int last = static_cast<int>(clear._magnifyRateList.size()) - 1;
    // The left end is share 0 and the right end share 100, so whatever rates the wheel was built
    // with, the ends must select the first and the last segment.
    EXPECT_EQ(clear._bonusRateIndex, last);
    for (int i = 0; i <= last; ++i)
        EXPECT_EQ(clear._magnifyRateList[static_cast<size_t>(i)]._cellOn->gameObject().activeSelf(),
                  i == last);
    // While the arrow moves, the text previews the winnings with a plus sign; after payment the
    // same text shows the bare amount.
    EXPECT_EQ(clear._coinText->text(),
              "+" + std::to_string(clear._coinCount * clear._magnifyRateList.back()._magnifyRate));
}

TEST_F(ResultPanelsTest, NextPaysTheClearCoinsTimesTheGoalsRateOnce) {
    LoadInGame();
    Tap(Home()->_startBtn);
    // The rate has to be set between the start and the result, which RaceEndsWith leaves no room
    // for. The base of 40 coins times 1.5 gives the 60 expected below.
    Stage().BonusRate = 1.5f;  // the goal machine's cube
    Publish(GlobalEventName::Clear);
    Frames(1);
    ASSERT_TRUE(Clear()->gameObject().activeSelf());
    EXPECT_EQ(Clear()->_coinCount, 60);
    EXPECT_TRUE(QFPopupManager::I()->_wallet->gameObject().activeSelf()) << "the wallet shows";
    EXPECT_FALSE(sdk::ads().view(sdk::AdFormat::Banner, ads_services_test::kBannerUnit)->visible)
        << "no bottom banner over the clear panel";
    // Read after the panel is up, so the difference measured later is the button's payment alone.
    const int before = Player().Coin();
    auto clear = Clear();
    // Taps faster than a frame.
    engine::ui::click(clear->_nextBtn);
    engine::ui::click(clear->_nextBtn);
    engine::ui::click(clear->_rewardBtn);
    Frames(1);
    EXPECT_EQ(Player().Coin(), before + 60);
    EXPECT_EQ(clear->PaidCoins(), 60);
    EXPECT_EQ(RewardedShows(), 0u) << "the roulette is off once the player left";
}

TEST_F(ResultPanelsTest, TheRoulettePaysCoinsTimesItsSegmentOnceAndLeavesTwoSecondsLater) {
    RaceEndsWith(GlobalEventName::Clear);
    auto clear = Clear();
    const int before = Player().Coin();
    Tap(clear->_rewardBtn);
    EXPECT_FALSE(clear->_activeArrowMove) << "the arrow stops at the tap, before the ad";
    // The multiplier can be read only after the tap: until then the arrow moves and the index
    // changes with it.
    const int mult = clear->_magnifyRateList[static_cast<size_t>(clear->_bonusRateIndex)]._magnifyRate;
    ASSERT_TRUE(clear->IsRewardPending());
    Tap(clear->_nextBtn);
    Tap(clear->_rewardBtn);
    EXPECT_FALSE(clear->HasLeft()) << "Next takes no tap while the roulette's ad is on its way";
    EXPECT_EQ(RewardedShows(), 1u);

    ASSERT_TRUE(RunUntil([&] { return !clear->IsRewardPending(); }, 60 * 5));
    // The multiplier replaces the plain payment and is not added to it: a segment of 3 pays 120,
    // not 160.
    const int paid = 40 * mult;
    EXPECT_EQ(Player().Coin(), before + paid);
    EXPECT_EQ(SavedCoins(), before + paid);
    EXPECT_EQ(clear->_getCoinText->text(), "Tap to Next Stage");
    EXPECT_EQ(clear->_coinText->text(), std::to_string(paid));
    Tap(clear->_rewardBtn);
    EXPECT_EQ(RewardedShows(), 1u) << "paid once";
    Frames(60);
    EXPECT_FALSE(clear->HasLeft());
    // Kept while the old scene is still up, because WaitForReload is given the presenter that has
    // to be replaced.
    const auto presenter = Presenter();
    Frames(60);
    // The reload may already have destroyed the panel, so an empty reference counts as having
    // left.
    EXPECT_TRUE(!clear || clear->HasLeft()) << "the panel leaves by itself 2 s after the reward";
    ASSERT_TRUE(WaitForReload(presenter));
    EXPECT_EQ(Player().Coin(), before + paid) << "nothing more on the way out";
    ASSERT_EQ(told_.size(), 1u);
    // The reported stage is the one that was played, although a clear has already moved the player
    // on to stage 2.
    EXPECT_EQ(told_[0], (InGameResult{ResultType::Clear, 1, paid}));
}

TEST_F(ResultPanelsTest, AClosedRouletteAdKeepsTheArrowStoppedAndTheOfferOpenWithTheSameMultiplier) {
    RaceEndsWith(GlobalEventName::Clear);
    auto clear = Clear();
    NextShow(sdk::AdShowResult::ClosedEarly);
    Tap(clear->_rewardBtn);
    const int index = clear->_bonusRateIndex;
    ASSERT_TRUE(RunUntil([&] { return !clear->IsRewardPending(); }, 60 * 5));
    // A moving arrow would cover about 90 degrees in these 30 frames, so an unchanged index shows
    // that it really stands still.
    Frames(30);
    EXPECT_FALSE(clear->_activeArrowMove);
    EXPECT_EQ(clear->_bonusRateIndex, index);
    EXPECT_FALSE(clear->_isRewarded);
    const int before = Player().Coin();
    // The first show used up the loaded ad; the second tap needs another one ready.
    ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsRewardReady(); }, 60 * 5));
    Tap(clear->_rewardBtn);
    EXPECT_EQ(RewardedShows(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !clear->IsRewardPending(); }, 60 * 5));
    EXPECT_EQ(Player().Coin(),
              before + 40 * clear->_magnifyRateList[static_cast<size_t>(index)]._magnifyRate);
}

TEST_F(ResultPanelsTest, AnAdEndingAfterTheSceneWasReplacedPaysNothing) {
    RaceEndsWith(GlobalEventName::Clear);
    Tap(Clear()->_rewardBtn);
    ASSERT_TRUE(Clear()->IsRewardPending());
    const int before = Player().Coin();
    LoadInGame();  // the debug menu's reload, say
    Frames(60 * 3);
    EXPECT_EQ(Player().Coin(), before);
    // A result is told when the player leaves through the panel, so a scene replaced from outside
    // reports none.
    EXPECT_TRUE(told_.empty());
}

TEST_F(ResultPanelsTest, GameOverButtonsPayAndMoveOnAsEachSays) {
    const struct {
        const char* button;
        int paid;
        int nextStage;
    } cases[] = {{"Next", 40, 1}, {"AddCoin", 120, 1}, {"SkipLevel", 40, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases share one fixture, so the stage goes back to 1 each time. The number is set
        // before ResetNowStage so that the current stage row is chosen from it.
        Info().CurrentStageNum = 1;
        Stage().ResetNowStage();
        told_.clear();
        // The last case's after-loss interstitial has closed.
        ASSERT_TRUE(RunUntil([] { return !sdk::ads().fullScreenAdOnScreen(); }, 60 * 5));
        RaceEndsWith(GlobalEventName::GameOver);
        auto over = GameOver();
        ASSERT_TRUE(over->gameObject().activeSelf());
        const int before = Player().Coin();
        const std::string name = c.button;
        const auto button = name == "Next"      ? over->_nextBtn
                            : name == "AddCoin" ? over->_addCoinBtn
                                                : over->_skipLevelBtn;
        const auto presenter = Presenter();
        Tap(button);
        if (name != "Next") {
            EXPECT_EQ(Player().Coin(), before) << "nothing before the ad's reward";
            Tap(over->_nextBtn);
            EXPECT_FALSE(over->HasLeft()) << "Next takes no tap while the ad is on its way";
        }
        ASSERT_TRUE(WaitForReload(presenter, 60 * 5));
        EXPECT_EQ(Player().Coin(), before + c.paid);
        EXPECT_EQ(Player().CurrentStageNum(), c.nextStage);
        // The player's number and the loaded stage row are separate state and have to move
        // together.
        EXPECT_EQ(Stage().NowStageDTO->Id, c.nextStage);
        ASSERT_EQ(told_.size(), 1u);
        EXPECT_EQ(told_[0], (InGameResult{ResultType::GameOver, 1, c.paid}));
    }
}

TEST_F(ResultPanelsTest, AFailedGameOverAdLeavesEveryButtonUsable) {
    RaceEndsWith(GlobalEventName::GameOver);
    auto over = GameOver();
    NextShow(sdk::AdShowResult::DisplayFailed);
    Tap(over->_addCoinBtn);
    ASSERT_TRUE(RunUntil([&] { return !over->IsRewardPending(); }, 60 * 5));
    EXPECT_FALSE(over->HasLeft());
    // The failed ad must not have used up the exit: Next still works and pays the plain 40, not
    // the 120 of the ad.
    const int before = Player().Coin();
    Tap(over->_nextBtn);
    EXPECT_TRUE(over->HasLeft());
    EXPECT_EQ(Player().Coin(), before + 40);
}

TEST_F(ResultPanelsTest, TheFirstResultOfASceneIsBookedOnceAndLaterOnesAreIgnored) {
    RaceEndsWith(GlobalEventName::Clear);
    // Both repeats arrive after the clear is booked. A second clear would advance the stage and
    // the gift again, and a game over would raise the loss count and open the other panel.
    Publish(GlobalEventName::Clear);
    Publish(GlobalEventName::GameOver);
    Frames(2);
    EXPECT_EQ(Presenter()->BookedResult(), ResultType::Clear);
    // The advance comes with the booking, before any button is tapped; leaving the panel adds only
    // the coins.
    EXPECT_EQ(Player().CurrentStageNum(), 2) << "one stage advance";
    EXPECT_EQ(Stage().GameOverCount, 0);
    EXPECT_FALSE(GameOver()->gameObject().activeSelf());
    EXPECT_EQ(Player().PlayerNormalSkinParamCount(), 1) << "one gift step";
    const int before = Player().Coin();
    const auto presenter = Presenter();
    Tap(Clear()->_nextBtn);
    ASSERT_TRUE(WaitForReload(presenter));
    EXPECT_EQ(Player().Coin(), before + 40) << "paid once";
    EXPECT_EQ(told_.size(), 1u);
}

}  // namespace
