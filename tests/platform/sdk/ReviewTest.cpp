/*
 * Tests the two-step store review flow: a request yields an info object, and a launch spends it.
 * Both steps answer through futures on later frames, and either can be scripted to fail or, for
 * the request, to stay silent. In interactive mode a launch puts up a sheet and waits for it to be
 * closed, while otherwise it completes by itself. The count of shown flows rises with a completed
 * launch, not with a request or a failed one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SdkFixture.h"
#include "platform/sdk/review/Review.h"

using namespace platform::sdk;
using testsupport::stepFrame;
using testsupport::stepFrames;

namespace {

class ReviewTest : public sdktest::SdkTest {
protected:
    // Runs both steps as the game does: launch only after a successful request.
    std::string runFlow() {
        // The callbacks below write to this local by reference, so they have to run before the
        // function returns. "pending" comes back if the flow is not done by then.
        std::string outcome = "pending";
        review().requestReviewFlow().onReady([&](const ReviewInfoResult& r) {
            if (!r.ok()) {
                outcome = "request " + std::string(toString(*r.error()));
                return;
            }
            review().launchReviewFlow(r.value()).onReady([&](const ReviewLaunchResult& l) {
                outcome = l.ok() ? "shown" : "launch " + std::string(toString(*l.error()));
            });
        });
        // Two seconds of frames cover the slowest case: one frame for the request and one second
        // for the launch.
        stepFrames(120);
        return outcome;
    }
};

TEST_F(ReviewTest, ErrorsCanBeScriptedAtEitherStep) {
    struct Case {
        const char* name;
        // An empty value means that the step succeeds.
        std::optional<ReviewError> request, launch;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"both succeed", std::nullopt, std::nullopt, "shown"},
        {"request fails", ReviewError::Network, std::nullopt, "request network"},
        {"launch fails", std::nullopt, ReviewError::Internal, "launch internal"},
        {"unavailable", ReviewError::Unavailable, ReviewError::Internal, "request unavailable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case afresh. The cases whose request fails leave their launch step unused,
        // and it would otherwise serve the next case; the count of shown flows also has to begin
        // at 0.
        SetUp();
        review().script().request.push(ReviewStep{c.request, Latency{}}, 1);
        review().script().launch.push(ReviewStep{c.launch, Latency::inSeconds(1)}, 1);
        EXPECT_EQ(runFlow(), c.expected);
        EXPECT_EQ(review().flowsShown(), c.expected == "shown" ? 1 : 0);
    }
}

TEST_F(ReviewTest, AnswersComeLaterAndReviewInfoLaunchesOnce) {
    auto request = review().requestReviewFlow();
    EXPECT_FALSE(request.ready());
    stepFrame();
    ASSERT_TRUE(request.ready());
    ASSERT_TRUE(request.value().ok());
    const ReviewInfo info = request.value().value();

    auto first = review().launchReviewFlow(info);
    // The first launch spends the info at once, before its answer has arrived, so the second is
    // refused even in the same frame.
    auto second = review().launchReviewFlow(info);
    // An info that no request handed out gets the same error as a spent one.
    auto forged = review().launchReviewFlow(ReviewInfo{999});
    EXPECT_FALSE(first.ready());
    stepFrame();
    EXPECT_TRUE(first.value().ok());
    EXPECT_EQ(second.value().error(), ReviewError::InvalidRequest);
    EXPECT_EQ(forged.value().error(), ReviewError::InvalidRequest);
    EXPECT_EQ(review().flowsShown(), 1);
}

TEST_F(ReviewTest, NeverLeavesTheRequestUnansweredForTimeOutTests) {
    ASSERT_TRUE(applyScriptText(R"({"review": {"request": {"never": true, "times": 1}}})"));
    auto hung = review().requestReviewFlow();
    // "times": 1 limits the silence to the first request, so this one is answered normally even
    // though the earlier one still hangs.
    auto next = review().requestReviewFlow();
    stepFrames(600);
    EXPECT_FALSE(hung.ready());
    ASSERT_TRUE(next.ready());
    EXPECT_TRUE(next.value().ok());
}

}  // namespace

namespace {

TEST_F(ReviewTest, AnInteractiveLaunchShowsTheSheetAndCompletesWhenItIsLeft) {
    review().setInteractive(true);
    std::optional<ReviewInfoResult> info;
    review().requestReviewFlow().onReady([&](const ReviewInfoResult& r) { info = r; });
    stepFrame();
    ASSERT_TRUE(info && info->ok());
    std::optional<ReviewLaunchResult> launched;
    review().launchReviewFlow(info->value()).onReady([&](const ReviewLaunchResult& r) { launched = r; });
    EXPECT_FALSE(review().closeSheet()) << "not up before its latency";
    stepFrame();
    EXPECT_TRUE(review().sheetOnScreen());
    // No amount of waiting completes an interactive launch. The flow is not counted as shown
    // either until the sheet has been closed and the answer delivered.
    stepFrames(200);
    EXPECT_FALSE(launched);
    EXPECT_EQ(review().flowsShown(), 0);
    EXPECT_TRUE(review().closeSheet());
    EXPECT_FALSE(launched) << "answers on a later frame";
    stepFrame();
    ASSERT_TRUE(launched);
    EXPECT_TRUE(launched->ok());
    EXPECT_EQ(review().flowsShown(), 1);
    EXPECT_FALSE(review().sheetOnScreen());

    // A launch that fails shows no sheet and answers as headless.
    review().script().launch.push(ReviewStep{ReviewError::Internal, Latency{}}, 1);
    // A new request is needed because the earlier info was spent by the first launch.
    review().requestReviewFlow().onReady([&](const ReviewInfoResult& r) { info = r; });
    stepFrame();
    // Cleared so that the check below sees the new answer and not the one left from the first
    // launch.
    launched.reset();
    review().launchReviewFlow(info->value()).onReady([&](const ReviewLaunchResult& r) { launched = r; });
    stepFrame();
    ASSERT_TRUE(launched);
    EXPECT_FALSE(launched->ok());
    EXPECT_FALSE(review().sheetOnScreen());
}

}  // namespace
