#pragma once
// The ad mediation SDK (simulated): identity and consent, interstitial, rewarded and app-open ads,
// the banner and the medium rectangle, and the global ad-revenue feed. One instance, ads(), lives
// for the whole process.
//
// Timing: every answer comes in phase 1 of a later frame (Delivery.h), on the unscaled clock.
// A show raises Displayed (or DisplayFailed) on the next frame, and the rest of that show together
// after the display time: Clicked (when scripted), RevenuePaid with the revenue feed,
// ReceivedReward (rewarded, unless closed early), Hidden. A show consumes the loaded ad.
// Before onSdkInitialized has been raised every ready test is false and every load and show fails.
// Every load and every show ends in exactly one outcome, unless scripted to never answer.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/ads/AdTypes.h"
#include "platform/sdk/ads/AdsScript.h"
#include "platform/sdk/ads/FullScreenAdEvents.h"

namespace platform::sdk {

class Ads {
public:
    // Identity and consent.
    void setSdkKey(std::string_view key);
    void setUserId(std::string_view id);
    void initialize();
    SdkEvent<>& onSdkInitialized() { return onSdkInitialized_; }
    bool isInitialized() const { return initialized_; }
    void setHasUserConsent(bool consent);
    void setDoNotSell(bool doNotSell);
    // The consent screen for existing users; `done` gets the error, if any, on a later frame.
    void showConsentFlow(std::function<void(const std::optional<AdError>&)> done);
    void showMediationDebugger();

    // Interstitial.
    void loadInterstitial(std::string_view unit) { load(AdFormat::Interstitial, unit); }
    bool isInterstitialReady(std::string_view unit) { return isReady(AdFormat::Interstitial, unit); }
    void showInterstitial(std::string_view unit) { show(AdFormat::Interstitial, unit); }
    FullScreenAdEvents& interstitialEvents() { return interstitial_; }

    // Rewarded.
    void loadRewarded(std::string_view unit) { load(AdFormat::Rewarded, unit); }
    bool isRewardedReady(std::string_view unit) { return isReady(AdFormat::Rewarded, unit); }
    void showRewarded(std::string_view unit) { show(AdFormat::Rewarded, unit); }
    FullScreenAdEvents& rewardedEvents() { return rewarded_; }

    // App-open.
    void loadAppOpen(std::string_view unit) { load(AdFormat::AppOpen, unit); }
    bool isAppOpenReady(std::string_view unit) { return isReady(AdFormat::AppOpen, unit); }
    void showAppOpen(std::string_view unit) { show(AdFormat::AppOpen, unit); }
    FullScreenAdEvents& appOpenEvents() { return appOpen_; }

    // Banner and medium rectangle: created hidden; calls before initialisation and calls with an
    // empty unit id are ignored.
    void createBanner(std::string_view unit, AdViewPosition position) {
        createView(AdFormat::Banner, unit, position);
    }
    void showBanner(std::string_view unit) { setViewVisible(AdFormat::Banner, unit, true); }
    void hideBanner(std::string_view unit) { setViewVisible(AdFormat::Banner, unit, false); }
    void createMRec(std::string_view unit, AdViewPosition position) {
        createView(AdFormat::MRec, unit, position);
    }
    void showMRec(std::string_view unit) { setViewVisible(AdFormat::MRec, unit, true); }
    void hideMRec(std::string_view unit) { setViewVisible(AdFormat::MRec, unit, false); }

    // Every paid impression of every format.
    SdkEvent<AdRevenue>& onAdRevenuePaid() { return onAdRevenuePaid_; }

    // --- Inspection, for tests and overlays -------------------------------------------------
    struct View {
        AdViewPosition position = AdViewPosition::BottomCenter;
        bool visible = false;
    };
    // The banner or MRec of that unit, if created.
    std::optional<View> view(AdFormat format, std::string_view unit) const;
    // The full-screen ad on screen (between Displayed and Hidden), if any.
    std::optional<AdInfo> fullScreenAdOnScreen() const { return onScreen_; }
    const std::string& userId() const { return userId_; }
    bool hasSdkKey() const { return hasSdkKey_; }
    std::optional<bool> hasUserConsent() const { return consent_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }

    // --- Windowed screens ----------------------------------------------------------------------
    // With interactive screens (windowed mode) the player ends what the script ends headless: a
    // full-screen ad stays up after its display time until closeFullScreenAd(), the consent flow
    // until finishConsentFlow(). The events and their order are the same either way; only the
    // frame they come in differs, so the game cannot tell the modes apart.
    void setInteractive(bool on) { interactive_ = on; }
    bool interactive() const { return interactive_; }
    // Seconds until the ad on screen may be closed (0: it may); nullopt when no ad waits to be
    // closed (none on screen, scripted to stay open, or not interactive).
    std::optional<double> fullScreenAdSecondsLeft() const;
    // Ends the ad on screen: its remaining events come on the next frame. False while it is
    // still counting down or when there is nothing to close.
    bool closeFullScreenAd();
    bool consentFlowOnScreen() const { return static_cast<bool>(consentOnScreen_); }
    // Completes the consent flow on screen (without error) on the next frame.
    bool finishConsentFlow();
    struct ShownView {
        AdFormat format;
        std::string unit;
        AdViewPosition position;
    };
    // Banners and medium rectangles currently shown, by format and unit.
    std::vector<ShownView> visibleViews() const;

    // --- Scripting ----------------------------------------------------------------------------
    AdsScript& script() { return script_; }
    void applyScript(const nlohmann::json& section);
    // Back to a fresh process: no state, no listeners, default script.
    void reset();

private:
    FullScreenAdEvents& events(AdFormat f);
    void load(AdFormat format, std::string_view unit);
    bool isReady(AdFormat format, std::string_view unit);
    void show(AdFormat format, std::string_view unit);
    void failDisplay(AdFormat format, const std::string& unit, AdError error, AdInfo info,
                     const Latency& latency);
    void finishShow(AdFormat format, const AdInfo& info, const AdShowStep& step);
    void createView(AdFormat format, std::string_view unit, AdViewPosition position);
    void setViewVisible(AdFormat format, std::string_view unit, bool visible);

    struct Slot {
        bool ready = false;
        AdInfo info;
    };
    using Key = std::pair<AdFormat, std::string>;

    AdsScript script_;
    bool initialized_ = false;
    bool hasSdkKey_ = false;  // the key itself is not kept
    std::string userId_;
    std::optional<bool> consent_;
    std::optional<bool> doNotSell_;
    std::map<Key, Slot> slots_;
    std::map<Key, View> views_;
    std::optional<AdInfo> onScreen_;
    struct Closing {
        AdFormat format;
        AdInfo info;
        AdShowStep step;
        double shownAt;  // unscaled time of Displayed
    };
    std::optional<Closing> closing_;
    std::function<void(const std::optional<AdError>&)> consentOnScreen_;
    bool interactive_ = false;

    SdkEvent<> onSdkInitialized_;
    FullScreenAdEvents interstitial_, rewarded_, appOpen_;
    SdkEvent<AdRevenue> onAdRevenuePaid_;
};

Ads& ads();

}  // namespace platform::sdk
