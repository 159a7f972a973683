#pragma once
// Base of the ad-format wrappers: the format's ad-unit id and the hooks its owner sets before a
// show. A hook may be empty; the wrappers test before they run one.
//
// It also holds the load cycle the full-screen formats share: they reload by themselves after a
// display failure, and after a failed load with a growing back-off (2, 4, 8, 16, 32, then 64 s on
// the unscaled clock; a successful load starts it over). OnLoaded and OnFailedToLoad run once per
// load and are emptied; OnFailed runs once when the display fails.
#include <functional>
#include <string>
#include <vector>

#include "engine/rx/Disposable.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/ads/FullScreenAdEvents.h"

class QFAbstractAd {
public:
    using Action = std::function<void()>;

    QFAbstractAd() = default;
    virtual ~QFAbstractAd() = default;
    QFAbstractAd(const QFAbstractAd&) = delete;
    QFAbstractAd& operator=(const QFAbstractAd&) = delete;

    std::string AdUnitId;

    Action OnLoaded;
    Action OnFailedToLoad;
    Action WillShow;
    Action OnVideoAdSucceeded;
    Action OnVideoAdClosed;
    Action OnFailed;
    Action OnClosed;
    // The SDK reports the ad on screen. The ad service uses it to stop a request's time-out.
    Action OnDisplayed;

    bool IsValid = false;
    bool IsShow = false;
    // Failed loads in a row (full-screen formats).
    int retryAttempt = 0;

    virtual bool Show() = 0;
    virtual void Hide() = 0;
    virtual void DisposeAd() = 0;
    virtual void OnPause(bool paused) { (void)paused; }
    virtual bool IsMasterEnabled() { return true; }

    // Names the wrapper and its unit; the unit id is configuration, so keep it out of the log.
    std::string LogTag() const { return "[" + std::string(AdName()) + "][" + AdUnitId + "] "; }
    // The wait before the reload that follows the n-th failure in a row.
    static double RetryDelaySeconds(int attempt);

protected:
    virtual const char* AdName() const = 0;

    // Runs a hook that fires once per request, emptying it first (the hook may set a new one).
    static void RunOnce(Action& hook) {
        if (!hook) return;
        Action fn = std::move(hook);
        hook = nullptr;
        fn();
    }
    // Runs a hook that stays set; a copy, so the hook may replace itself.
    static void Run(const Action& hook) {
        if (!hook) return;
        Action fn = hook;
        fn();
    }

    // Full-screen formats: asks the SDK for another ad of this unit.
    virtual void ReloadAd() {}
    // Full-screen formats: the ad was closed.
    virtual void OnAdHidden() {}

    // Replaces any earlier subscription with the events every full-screen format handles.
    void SubscribeFullScreenEvents(platform::sdk::FullScreenAdEvents& ev);
    // Adds a listener that hears only this unit; it ends with the next SubscribeFullScreenEvents.
    template <typename... Rest>
    void SubscribeUnit(platform::sdk::SdkEvent<std::string, Rest...>& event, Action fn) {
        subscriptions_.push_back(
            event.subscribe([this, fn = std::move(fn)](const std::string& unit, const Rest&...) {
                if (unit == AdUnitId) fn();
            }));
    }
    // Keeps a subscription until the next SubscribeFullScreenEvents.
    void KeepSubscription(engine::Disposable subscription) {
        subscriptions_.push_back(std::move(subscription));
    }

private:
    void OnAdLoaded();
    void OnAdLoadFailed();
    void OnAdDisplayFailed();

    std::vector<engine::Disposable> subscriptions_;
    engine::Disposable retryTimer_;
};
