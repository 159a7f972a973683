#pragma once
// Base of the ad-format wrappers: the format's ad-unit id and the hooks its owner sets before a
// show. A hook may be empty; the wrappers test before they run one.
#include <functional>
#include <string>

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

    virtual bool Show() = 0;
    virtual void Hide() = 0;
    virtual void DisposeAd() = 0;
    virtual void OnPause(bool paused) { (void)paused; }
    virtual bool IsMasterEnabled() { return true; }

protected:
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
};
