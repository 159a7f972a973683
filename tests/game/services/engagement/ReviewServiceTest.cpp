// The review gate and the store review flow against the recording review SDK.
#include <gtest/gtest.h>

#include "game/base/constants/ParamKey.h"
#include "game/services/PlayerServiceFixture.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/version/VersionService.h"
#include "platform/sdk/review/Review.h"

namespace {

using core_services_test::ServicesTest;
using platform::sdk::ReviewError;
using platform::sdk::ReviewStep;

// Starts each test with the gate one condition short of open: a review is allowed and armed, and
// only the three clears are missing.
class ReviewServiceTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        gm_->PlayerService = std::make_shared<PlayerService>();
        gm_->ParameterService = std::make_shared<ParameterService>();
        gm_->ReviewService = std::make_shared<ReviewService>();
        Service::Player()->Init();
        Info().EnableReview = true;  // as the first launch's RefreshAppVersion leaves it
        SetParam(ParamKey::can_review_Android, 1);
        SetParam(ParamKey::clear_count_for_review, 3);
    }

    // What the in-game flow does after a clear.
    bool ClearAndMaybeReview() {
        // Counts before asking the gate, so the clear just made is included: with 3 needed, the
        // third call is the one that opens it.
        auto review = Service::Review();
        review->IncreaseClearCountForReview();
        if (!review->ShouldShowReview()) return false;
        // Both flags are spent before the flow starts. Whatever the store answers later, and
        // however late, the next clear finds the gate closed.
        review->SetEnabledReview(false);
        review->SetEnabledFirstReview(false);
        // The task is tied to the game manager's lifetime token, so it can go on over later frames
        // after this function has returned.
        engine::task::start(ReviewService::ShowAndroidReview(), gm_->lifetime());
        return true;
    }
};

TEST_F(ReviewServiceTest, Gate) {
    struct Case {
        const char* name;
        // An empty optional means that the parameter row is absent, which is a different case from
        // a row holding 0.
        std::optional<float> canReview;
        bool enableReview;
        bool firstReview;
        std::optional<float> needed;
        int clears;
        bool show;
    };
    const Case cases[] = {
        {"all hold", 1, true, true, 3, 3, true},
        {"more clears than needed", 1, true, true, 3, 7, true},
        {"one clear short", 1, true, true, 3, 2, false},
        {"review switched off", 0, true, true, 3, 3, false},
        {"review parameter missing", std::nullopt, true, true, 3, 3, false},
        {"any non-zero value switches it on", 0.5f, true, true, 3, 3, true},
        {"not re-armed", 1, false, true, 3, 3, false},
        {"already asked once", 1, true, false, 3, 3, false},
        {"count parameter missing: at once", 1, true, true, std::nullopt, 0, true},
        {"fractional count compared as a float", 1, true, true, 2.5f, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also removes the two parameters from SetUp; otherwise the rows for missing parameters
        // would still find them.
        Db().Game.Parameter.Cache.clear();
        if (c.canReview) SetParam(ParamKey::can_review_Android, *c.canReview);
        if (c.needed) SetParam(ParamKey::clear_count_for_review, *c.needed);
        Info().EnableReview = c.enableReview;
        Info().IsFirstReview = c.firstReview;
        Info().ClearCountForReview = c.clears;
        // The needed count is not rounded: 2 clears against 2.5 fall short, while a truncated 2
        // would let them pass. A missing count reads as 0, so 0 clears already meet it.
        EXPECT_EQ(Service::Review()->ShouldShowReview(), c.show);
    }
}

TEST_F(ReviewServiceTest, RequestedAfterTheThirdClearAndNeverAgain) {
    EXPECT_FALSE(ClearAndMaybeReview());
    EXPECT_FALSE(ClearAndMaybeReview());
    EXPECT_TRUE(ClearAndMaybeReview());
    // Nothing answers inside the call.
    EXPECT_EQ(CallNames("review."), (std::vector<std::string>{"review.requestReviewFlow"}));
    app_->runFrames(3);
    EXPECT_EQ(platform::sdk::review().flowsShown(), 1);
    auto stored =
        StoredPlayerInfoFromAnotherProcess({"enable_review", "is_first_review", "clear_count_for_review"});
    EXPECT_EQ(stored["enable_review"], "0");
    EXPECT_EQ(stored["is_first_review"], "0");
    // The counter keeps its value after the review and is not set back to 0.
    EXPECT_EQ(stored["clear_count_for_review"], "3");

    // An app update re-arms EnableReview, but the first review is spent.
    Info().OldAppVersion = "0.9.0";
    // Going from 0.9.0 to 1.0.0 counts as an update, which sets EnableReview again but leaves
    // IsFirstReview off.
    VersionService("1.0.0").RefreshAppVersion();
    EXPECT_TRUE(Info().EnableReview);
    // These clears take the count from 3 to 8, well past the need, so only the spent first review
    // keeps the gate closed.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(ClearAndMaybeReview());
    app_->runFrames(3);
    EXPECT_EQ(platform::sdk::review().flowsShown(), 1);
    // The recorder has not been cleared since the test began, so this one request covers all eight
    // clears.
    EXPECT_EQ(platform::sdk::recorder().count("review.requestReviewFlow"), 1u);
}

TEST_F(ReviewServiceTest, FlowRequestsThenLaunchesAndIgnoresErrors) {
    struct Case {
        const char* name;
        // An empty optional stands for success, both here and for the launch.
        std::optional<ReviewError> requestError;
        std::optional<ReviewError> launchError;
        std::vector<std::string> calls;
        int shown;
    };
    const Case cases[] = {
        {"both succeed",
         std::nullopt,
         std::nullopt,
         {"review.requestReviewFlow", "review.requestCompleted", "review.launchReviewFlow",
          "review.launchCompleted"},
         1},
        {"request fails: no launch",
         ReviewError::Network,
         std::nullopt,
         {"review.requestReviewFlow", "review.requestCompleted"},
         0},
        {"launch fails",
         std::nullopt,
         ReviewError::Internal,
         {"review.requestReviewFlow", "review.requestCompleted", "review.launchReviewFlow",
          "review.launchCompleted"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the scripted steps, recorded calls and shown count of the previous row, so each
        // row starts from zero.
        platform::sdk::resetAll();
        auto& review = platform::sdk::review();
        // The answers are scripted before the flow starts, with different delays: two frames for
        // the request and three for the launch.
        review.script().request.push(ReviewStep{c.requestError, platform::sdk::Latency::inFrames(2)});
        review.script().launch.push(ReviewStep{c.launchError, platform::sdk::Latency::inFrames(3)});

        bool ended = false;
        // The lambda captures nothing and takes the pointer as a parameter, because parameters are
        // kept in the coroutine's own frame while captures stay in the lambda object.
        auto run = [](bool* ended) -> engine::Task<void> {
            co_await ReviewService::ShowAndroidReview();
            *ended = true;
        };
        engine::task::start(run(&ended), gm_->lifetime());
        EXPECT_FALSE(ended);
        app_->runFrames(1);
        // One frame has passed and the request needs two, so the flow must still be waiting.
        EXPECT_FALSE(ended);
        // Nine frames in total cover the 2 + 3 of the longest row with room to spare.
        app_->runFrames(8);
        EXPECT_TRUE(ended);
        EXPECT_EQ(CallNames("review."), c.calls);
        // A failed launch still records its completion but does not count as shown. In every row
        // the coroutine reaches its end, so errors do not escape to the caller.
        EXPECT_EQ(review.flowsShown(), c.shown);
    }
}

TEST_F(ReviewServiceTest, FlowOutlivesTheServiceThatStartedIt) {
    // Uses a fresh token instead of the game manager's lifetime, so nothing but the service itself
    // could end the flow early.
    engine::task::start(Service::Review()->ShowAndroidReview(), engine::CancelToken{});
    // The manager lets go of the service while the request is still pending. ShowAndroidReview
    // therefore must not use the service object after it has been suspended.
    gm_->ReviewService.reset();
    app_->runFrames(4);
    EXPECT_EQ(platform::sdk::review().flowsShown(), 1);
}

}  // namespace
