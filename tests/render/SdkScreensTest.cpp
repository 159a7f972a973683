// The simulated SDKs' screens in the window: each is drawn where it belongs and answers through
// the same sim calls as headless, after the player acts on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WindowedTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/review/Review.h"
#include "platform/sdkscreens/SdkScreens.h"

namespace {

using engine::Vec2;
using engine::Vec4;
using platform::sdk::AdFormat;
using platform::sdk::AdViewPosition;
using rendertest::near;

const Vec4 kBackground{0.3f, 0.6f, 0.3f, 1.0f};  // the game's canvas under the screens
// These must match the colours the screens draw with, so a change of look there needs the same
// change here. They lie far enough from the game's green that one pixel tells which layer is on
// top.
const Vec4 kAdBack{0.10f, 0.10f, 0.13f, 1.0f};
const Vec4 kAdStripe{0.98f, 0.78f, 0.18f, 1.0f};
const Vec4 kViewBack{0.85f, 0.93f, 1.0f, 1.0f};

// Puts a full-window button under the SDK screens and counts its clicks. Each test can then check
// from pixels that a screen is drawn, and from the counter whether a tap was taken by that screen
// or fell through to the game.
class SdkScreensTest : public rendertest::WindowedTest {
protected:
    void SetUp() override {
        WindowedTest::SetUp();
        if (HasFatalFailure()) return;
        // The simulated SDKs live as long as the process, so they are reset before anything is set
        // on them. Otherwise a script such as the first test's show step would still be in force
        // for the next test.
        platform::sdk::resetAll();
        platform::sdkscreens::install();
        auto root = engine::GameObject::create("Game");
        root->addComponent<engine::Canvas>();
        auto bg = engine::ui::createObject("Background", root->transform().ref());
        bg->getComponent<engine::RectTransform>()->stretchToParent();
        bg->addComponent<engine::Image>()->color = kBackground;
        bgButton_ = bg->addComponent<engine::Button>();
        // The subscription is released from its handle, which would otherwise end it with this
        // statement. The handler writes to the fixture, so the button must not be clicked after
        // the fixture is gone.
        bgButton_->onClick().subscribe([this](engine::Unit) { ++gameClicks_; }).release();
        ads().setSdkKey("test-key");
        ads().initialize();
        // Initialisation finishes only as frames run, so the tests start once the SDK reports that
        // it is ready.
        ASSERT_TRUE(runUntil([] { return ads().isInitialized(); }));
    }

    static platform::sdk::Ads& ads() { return platform::sdk::ads(); }

    Vec4 px(const std::shared_ptr<engine::Texture>& shot, float x, float y) {
        return shot->pixel(static_cast<int>(x), static_cast<int>(y));
    }
    // Clicks the middle of a screen's button through the window's pointer input, so the tap has to
    // find its way past the layers like a real one. It takes effect in the frames that follow,
    // which the caller must run. If the button is missing, the failure is recorded but only this
    // helper returns, and the calling test goes on.
    void clickButton(std::string_view id) {
        auto r = platform::sdkscreens::buttonRect(id);
        ASSERT_TRUE(r) << id << " is not on screen";
        pushClick({r->x + r->width / 2, r->y + r->height / 2});
    }

    engine::Ref<engine::Button> bgButton_;
    int gameClicks_ = 0;
};

TEST_F(SdkScreensTest, AFullScreenAdCountsDownThenClosesOnItsButtonWithTheHeadlessEvents) {
    struct Case {
        AdFormat format;
        // The full order in which the events must arrive by the time the ad has closed. Only the
        // rewarded format has a reward, and it comes before hidden.
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {AdFormat::Interstitial, {"displayed", "revenuePaid", "hidden"}},
        {AdFormat::Rewarded, {"displayed", "revenuePaid", "receivedReward", "hidden"}},
        {AdFormat::AppOpen, {"displayed", "revenuePaid", "hidden"}},
    };
    platform::sdk::AdShowStep step;
    // Long enough for the early tap below to land while the count is still running, and short
    // enough to wait out. The step is set with always, so it serves each of the three formats.
    step.displaySeconds = 0.4;
    ads().script().show.always(step);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(platform::sdk::toString(c.format)));
        std::vector<std::string> seen;
        auto& ev = c.format == AdFormat::Rewarded  ? ads().rewardedEvents()
                   : c.format == AdFormat::AppOpen ? ads().appOpenEvents()
                                                   : ads().interstitialEvents();
        // Declared after seen and therefore destroyed before it at the end of each round, so no
        // handler can write to a list that is gone. It also keeps one format's handlers from
        // hearing the next one's events.
        std::vector<engine::Disposable> subs;
        subs.push_back(ev.onDisplayed.subscribe([&](auto&, auto&) { seen.push_back("displayed"); }));
        subs.push_back(ev.onRevenuePaid.subscribe([&](auto&, auto&) { seen.push_back("revenuePaid"); }));
        subs.push_back(
            ev.onReceivedReward.subscribe([&](auto&, auto&, auto&) { seen.push_back("receivedReward"); }));
        subs.push_back(ev.onHidden.subscribe([&](auto&, auto&) { seen.push_back("hidden"); }));
        const std::string unit = "unit-" + std::string(platform::sdk::toString(c.format));
        auto load = [&] {
            if (c.format == AdFormat::Rewarded)
                ads().loadRewarded(unit);
            else if (c.format == AdFormat::AppOpen)
                ads().loadAppOpen(unit);
            else
                ads().loadInterstitial(unit);
        };
        load();
        // Gives the load a few frames to complete, since the show call that follows needs a loaded
        // ad.
        frames(3);
        if (c.format == AdFormat::Rewarded)
            ads().showRewarded(unit);
        else if (c.format == AdFormat::AppOpen)
            ads().showAppOpen(unit);
        else
            ads().showInterstitial(unit);
        ASSERT_TRUE(runUntil([&] { return ads().fullScreenAdOnScreen().has_value(); }));
        // The ad can count as on screen before it has been drawn, so one more frame runs before
        // the picture.
        frames(1);

        auto shot = capture("ad-counting");
        ASSERT_TRUE(shot);
        const float w = static_cast<float>(shot->width()), h = static_cast<float>(shot->height());
        // It covers the game: its own dark back, its striped frame, its title.
        for (Vec2 p : {Vec2(40, 40), Vec2(w - 40, 120), Vec2(w / 2, 100)})
            EXPECT_TRUE(near(px(shot, p.x, p.y), kAdBack));
        EXPECT_TRUE(near(px(shot, 14, h / 2), kAdStripe, 0.06f));
        int title = 0;
        // Counts stripe-coloured pixels in a band across the middle of the width. The frame has
        // the same colour but runs along the window's edges, outside this range, so the hits come
        // from the title.
        for (float x = w * 0.2f; x < w * 0.8f; x += 1.0f)
            for (float y = h * 0.62f; y < h * 0.72f; y += 2.0f)
                if (near(px(shot, x, y), kAdStripe, 0.12f)) ++title;
        EXPECT_GT(title, 30) << "the TEST AD title";

        // While it counts down its close button does nothing, and the game below gets nothing.
        clickButton("ad-close");
        // Two frames let the tap reach the screen. They must pass within the 0.4 seconds of the
        // count, or the button would already be working.
        frames(2);
        EXPECT_TRUE(ads().fullScreenAdOnScreen().has_value());
        EXPECT_EQ(gameClicks_, 0);
        // At this point only the first event may have arrived; the others follow by the time the
        // ad has closed.
        EXPECT_EQ(seen, std::vector<std::string>{"displayed"});

        // The exact comparison relies on the count stopping at zero and not running below it.
        ASSERT_TRUE(runUntil([&] { return ads().fullScreenAdSecondsLeft() == 0.0; }));
        // Lets the screen be drawn once with the count at zero before the button is tapped again.
        frames(1);
        clickButton("ad-close");
        ASSERT_TRUE(runUntil([&] { return !ads().fullScreenAdOnScreen(); }, 10));
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(gameClicks_, 0);
        // One frame without the ad, so the next picture shows the game again.
        frames(1);
        auto after = capture("ad-closed");
        EXPECT_TRUE(near(px(after, 40, 40), kBackground));
    }
}

TEST_F(SdkScreensTest, BannersAndMediumRectanglesShowAtTheirPositionsAndTakeTheirTaps) {
    struct Case {
        AdFormat format;
        AdViewPosition position;
        // One point on the view and one beside it, with y counted up from the bottom: 0.02 is at
        // the lower edge and 0.98 at the upper.
        Vec2 inside, outside;  // fractions of the window
    };
    const Case cases[] = {
        {AdFormat::Banner, AdViewPosition::BottomCenter, {0.5f, 0.02f}, {0.5f, 0.1f}},
        {AdFormat::Banner, AdViewPosition::TopCenter, {0.05f, 0.98f}, {0.5f, 0.9f}},
        {AdFormat::MRec, AdViewPosition::Centered, {0.5f, 0.55f}, {0.5f, 0.7f}},
        {AdFormat::MRec, AdViewPosition::BottomCenter, {0.5f, 0.2f}, {0.05f, 0.1f}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        // A new unit name for each case, so no view is reused from an earlier one with another
        // position.
        const std::string unit = "view-" + std::to_string(n++);
        if (c.format == AdFormat::Banner) {
            ads().createBanner(unit, c.position);
            ads().showBanner(unit);
        } else {
            ads().createMRec(unit, c.position);
            ads().showMRec(unit);
        }
        frames(2);  // drawn once, so its window takes the pointer from then on
        auto shot = capture("view");
        ASSERT_TRUE(shot);
        const Vec2 size(static_cast<float>(shot->width()), static_cast<float>(shot->height()));
        // Multiplied axis by axis: in a window of 450 by 800, (0.5, 0.02) becomes (225, 16).
        const Vec2 in = c.inside * size, out = c.outside * size;
        EXPECT_TRUE(near(px(shot, in.x, in.y), kViewBack, 0.05f));
        EXPECT_TRUE(near(px(shot, out.x, out.y), kBackground));

        gameClicks_ = 0;
        pushClick(in);
        frames(2);
        EXPECT_EQ(gameClicks_, 0) << "the ad view takes the tap";
        pushClick(out);
        frames(2);
        // The counter is not reset between the two taps, so a tap on the view that reached the
        // game late would make this 2.
        EXPECT_EQ(gameClicks_, 1) << "beside it the game does";

        if (c.format == AdFormat::Banner)
            ads().hideBanner(unit);
        else
            ads().hideMRec(unit);
        frames(1);
        auto hidden = capture("view-hidden");
        EXPECT_TRUE(near(px(hidden, in.x, in.y), kBackground));
    }
}

TEST_F(SdkScreensTest, TheConsentScreenWaitsForThePlayerThenCompletesTheFlow) {
    // A counter and not a flag, so that a callback that runs twice is noticed.
    int done = 0;
    bool failed = false;
    ads().showConsentFlow([&](const std::optional<platform::sdk::AdError>& e) {
        ++done;
        // The callback receives an optional error, and an empty one means the flow succeeded.
        failed = e.has_value();
    });
    ASSERT_TRUE(runUntil([] { return ads().consentFlowOnScreen(); }));
    frames(30);  // headless it would have completed long ago
    EXPECT_EQ(done, 0);
    auto shot = capture("consent");
    ASSERT_TRUE(shot);
    const float w = static_cast<float>(shot->width()), h = static_cast<float>(shot->height());
    EXPECT_TRUE(near(px(shot, w / 2, h / 2 + 60), {1, 1, 1, 1})) << "the panel";
    const Vec4 dimmed = px(shot, 10, 10);
    // The background's green is 0.6, so this asks for less than 0.36. The lower limit after it
    // makes sure the game still shows through and is not simply black.
    EXPECT_LT(dimmed.g, kBackground.g * 0.6f) << "the game behind is dimmed";
    EXPECT_GT(dimmed.g, 0.02f);

    clickButton("consent-continue");
    ASSERT_TRUE(runUntil([&] { return done > 0; }, 10));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(ads().consentFlowOnScreen());
    // The continue button lies over the game's full-window button, so a count of zero shows that
    // the tap went no further.
    EXPECT_EQ(gameClicks_, 0);
}

TEST_F(SdkScreensTest, TheReviewSheetShowsFromTheBottomAndEndsTheLaunchWhenLeft) {
    auto& review = platform::sdk::review();
    auto request = review.requestReviewFlow();
    ASSERT_TRUE(runUntil([&] { return request.ready(); }));
    // The request ends in a result that may hold an error. This check has to pass before its value
    // is taken and handed to the launch below.
    ASSERT_TRUE(request.value().ok());
    auto launch = review.launchReviewFlow(request.value().value());
    ASSERT_TRUE(runUntil([&] { return review.sheetOnScreen(); }));
    frames(1);
    // The launch must still be pending while the sheet is up, since it is the player's action that
    // ends it.
    EXPECT_FALSE(launch.ready());
    auto shot = capture("review");
    ASSERT_TRUE(shot);
    const float w = static_cast<float>(shot->width()), h = static_cast<float>(shot->height());
    // Twenty pixels above the bottom edge, where the sheet has to begin. The next sample, at 0.7
    // of the height, must already be the dimmed game.
    EXPECT_TRUE(near(px(shot, w / 2, 20), {1, 1, 1, 1})) << "the sheet";
    EXPECT_LT(px(shot, w / 2, h * 0.7f).g, kBackground.g * 0.6f) << "the game above it is dimmed";
    int stars = 0;
    // Scans the full width between rows 100 and 260, taking every second row, and counts pixels of
    // the stars' gold. The total shows that stars are drawn but does not tell them apart.
    for (float x = 0; x < w; x += 1.0f)
        for (float y = 100; y < 260; y += 2.0f)
            if (near(px(shot, x, y), {250 / 255.0f, 190 / 255.0f, 40 / 255.0f, 1}, 0.05f)) ++stars;
    EXPECT_GT(stars, 200) << "five stars";

    // Submits without touching a star, so the launch has to end well even when no rating was
    // chosen.
    clickButton("review-submit");
    ASSERT_TRUE(runUntil([&] { return launch.ready(); }, 10));
    EXPECT_TRUE(launch.value().ok());
    // Exactly one flow is counted for the one launch.
    EXPECT_EQ(review.flowsShown(), 1);
    EXPECT_FALSE(review.sheetOnScreen());
}

}  // namespace
