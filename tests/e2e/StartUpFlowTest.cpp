// The start-up as a new player meets it: an empty data folder, the real "Loading" scene, the
// master data from devcdn on 127.0.0.1 with its geo answer, and the consent popups the region
// asks for, answered the way a player would, up to the load of "InGame" (a stand-in here).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LoopbackGame.h"
#include "engine/core/Time.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/loading/LoadingScene.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/privacy/PrivacyTexts.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"

namespace {

using e2e::Region;
namespace fs = std::filesystem;
namespace sdk = platform::sdk;

// The tests play whole launches inside their own process and judge them by the popups opened, the
// calls in the SDK recorder and the stored answers. One published content tree is served once per
// entry here, and an entry's index is also the index into addresses_ that a test passes to Launch:
// 0 is Japan, 1 Germany, 2 California, 3 New York. A test launches, waits for a popup, clicks it,
// then runs frames until the "InGame" scene is asked for. Launching again on the same folder shows
// what was kept.
constexpr Region kRegions[] = {e2e::kJapan, {"DE", "BY"}, {"US", "CA"}, {"US", "NY"}};

class StartUpFlow : public e2e::LoopbackGame {
protected:
    // Runs once for the whole suite, which is why addresses_ is static. Clearing it first keeps
    // the indexes in step with kRegions if the suite is repeated in one process.
    static void SetUpTestSuite() {
        const fs::path tree = Publish("cdn", {"prd"});
        ASSERT_FALSE(tree.empty());
        addresses_.clear();
        for (const Region& r : kRegions) {
            addresses_.push_back(Serve(tree, r));
            ASSERT_FALSE(addresses_.back().empty());
        }
    }

    void RegisterScenes() override {
        // A load counted in an earlier launch would make ReachedInGame true at once.
        inGameLoads_ = 0;
        SettingsScreens::Register();
        LoadingScene::Register();
        GameScenes::Register("InGame", [this](engine::Scene&) { ++inGameLoads_; });
    }

    // A new run of the game on `data` against the server of that region, in that time zone.
    void Launch(const fs::path& data, size_t region, const std::string& timeZone) {
        // The class name is needed because this Launch hides the base's, which takes an address
        // instead of an index.
        LoopbackGame::Launch(data, addresses_[region], timeZone);
    }

    bool ReachedInGame() {
        return RunUntil([&] { return inGameLoads_ > 0; });
    }

    int inGameLoads_ = 0;
    static inline std::vector<std::string> addresses_;
};

TEST_F(StartUpFlow, InJapanOnlyThePolicyPopupOpensAndItsAnswerIsKeptForTheNextLaunch) {
    const fs::path data = NewDataFolder();
    Launch(data, 0, "Asia/Tokyo");
    auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_title->text(), "Welcome to Voltkin Race");
    EXPECT_EQ(popup->_acceptBtnText->text(), "Accept");
    // The start-up waits for the answer: no SDK started yet, no scene loaded.
    EXPECT_EQ(sdk::recorder().count("ads.initialize"), 0u);
    EXPECT_EQ(inGameLoads_, 0);
    // The close button is the one that accepts: the agreement is checked as stored further down.
    engine::ui::click(popup->_closeBtn);
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"PrivacyPolicyConsentPopup"});
    EXPECT_TRUE(Service::Player()->IsAgreeServiceTerms());
    EXPECT_EQ(sdk::recorder().count("ads.setHasUserConsent"), 1u);
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true)) << "no GDPR region: sharing is told";
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    EXPECT_GT(Service::Player()->FirstBootTime(), 0);

    // The next launch asks nothing and goes straight on.
    Launch(data, 0, "Asia/Tokyo");
    ASSERT_TRUE(ReachedInGame());
    // Holds just this launch's popups; the policy popup of the first launch would otherwise fail
    // the check.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(StartUpFlow, InGermanyConsentIsWithheldBeforeThePolicyAndAskedOnceTheAdSdkRuns) {
    const fs::path data = NewDataFolder();
    Launch(data, 1, "Europe/Berlin");
    auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Service::GDPR()->IsGDPRTimeZone());
    const int64_t noConsent = FrameOf("ads.setHasUserConsent");
    // Checked first, because a negative frame would also pass the comparison with the popup's
    // frame below.
    ASSERT_GE(noConsent, 0);
    EXPECT_EQ(sdk::recorder().named("ads.setHasUserConsent").front().args,
              nlohmann::json({{"value", false}}));
    // Equal frames are allowed, so the call and the popup may fall in the same frame.
    EXPECT_LE(noConsent, opened_.front().frame) << "no consent is told before the first popup";
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    engine::ui::click(popup->_closeBtn);
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"PrivacyPolicyConsentPopup"});
    // Positions in the record order two calls even within one frame, which frame numbers cannot
    // do.
    const int64_t initialised = IndexOf("ads.sdkInitialized");
    const int64_t flow = IndexOf("ads.showConsentFlow");
    ASSERT_GE(initialised, 0);
    EXPECT_GT(flow, initialised) << "the consent flow follows the SDK's start";
    // The flow answered, so the stored choices reach every SDK once, after it.
    EXPECT_GT(IndexOf("attribution.optIn"), IndexOf("ads.consentFlowCompleted"));
    EXPECT_GT(IndexOf("ads.consentFlowCompleted"), flow);
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true));

    // A later launch neither withholds consent again nor repeats the flow.
    Launch(data, 1, "Europe/Berlin");
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    // The loop also passes when no call was made; what it rules out is a false value told again.
    for (const auto& call : sdk::recorder().named("ads.setHasUserConsent"))
        EXPECT_EQ(call.args, nlohmann::json({{"value", true}}));
}

TEST_F(StartUpFlow, InTheUnitedStatesThePolicyTextFollowsTheRegionAndTheAgeIsAsked) {
    const struct {
        size_t server;
        // California has its own text, while New York stands for the states that get the general
        // one.
        const char* descKey;
    } cases[] = {{2, "privacy_policy_popup_desc_US_CA"}, {3, "privacy_policy_popup_desc_US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descKey);
        // A new folder for each case, or the answers given in the first would keep the popups of
        // the second from opening.
        Launch(NewDataFolder(), c.server, "America/Los_Angeles");
        auto policy = WaitForPopup<PrivacyPolicyConsentPopup>();
        ASSERT_TRUE(policy);
        EXPECT_EQ(policy->_desc->text(), PrivacyTexts::Get(c.descKey));
        engine::ui::click(policy->_closeBtn);

        auto age = WaitForPopup<AgeVerificationPopup>();
        ASSERT_TRUE(age);
        EXPECT_FALSE(age->_closeBtn->interactable) << "no age yet";
        // 9 is refused with a warning and 21 accepted; the step after each entry lets the popup
        // react before it is checked.
        engine::ui::endEdit(age->_inputField, "9");
        app_->step();
        EXPECT_TRUE(age->_warning->gameObject().activeSelf());
        EXPECT_FALSE(age->_closeBtn->interactable) << "below age_verify_min";
        engine::ui::endEdit(age->_inputField, "21");
        app_->step();
        EXPECT_FALSE(age->_warning->gameObject().activeSelf());
        ASSERT_TRUE(age->_closeBtn->interactable);
        engine::ui::click(age->_closeBtn);
        ASSERT_TRUE(ReachedInGame());
        EXPECT_EQ(OpenedNames(),
                  (std::vector<std::string>{"PrivacyPolicyConsentPopup", "AgeVerificationPopup"}));
        EXPECT_EQ(Singleton<PrivacySettingService>::I().CurrentAge(), 21);
        EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true));
        EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    }
}

// An outside answer that does not come holds the start-up at most 10 s; the player is then not
// taken to have shared anything.
TEST_F(StartUpFlow, ASilentAdSdkOrConsentFlowHoldsTheStartUpTenSecondsAtMost) {
    const struct {
        const char* what;
        const char* script;
        bool flowShown;
    } cases[] = {
        {"the ad SDK answers after 15 s", R"({"ads": {"initialize": {"frames": 900}}})", false},
        {"the consent flow never ends", R"({"ads": {"consentFlow": {"frames": 100000}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(NewDataFolder(), 1, "Europe/Berlin");
        // Must come before the popup is answered, since the ad SDK starts after the answer and has
        // to find the delay in place.
        ASSERT_TRUE(sdk::applyScriptText(c.script));
        auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
        ASSERT_TRUE(popup);
        engine::ui::click(popup->_closeBtn);
        const int64_t answered = engine::Time::frame();
        ASSERT_TRUE(ReachedInGame());
        const int64_t waited = engine::Time::frame() - answered;
        // 10 s are 600 frames. The range leaves 10 frames below, and 100 above for the steps
        // around the wait, such as the scene load.
        EXPECT_GE(waited, 590);
        EXPECT_LE(waited, 700);
        // With the late SDK the time runs out before the flow can be shown; in the other case it
        // is shown but never answered.
        EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), c.flowShown ? 1u : 0u);
        // The false told before the policy popup still stands, although the policy itself was
        // accepted.
        EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(false)) << "no answer, no sharing";
        EXPECT_EQ(sdk::recorder().count("attribution.optIn"), 0u);
        if (!c.flowShown) {
            EXPECT_FALSE(Service::Ad()->IsMaxInitialized());
            // About 600 of the 900 frames have passed, so some 300 remain and 400 are enough.
            // Giving up the wait does not cancel the SDK's start.
            ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 400))
                << "the late answer still marks the SDK started";
        }
    }
}

}  // namespace
