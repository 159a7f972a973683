/*
 * Drives the load cycle of the full-screen formats: SDK events for the wrapper's unit reach the
 * private handlers, which count failures, ask for new ads through ReloadAd and run the owner's
 * hooks.
 */
#include "game/services/ads/max/QFAbstractAd.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/rx/Timers.h"

namespace sdk = platform::sdk;

double QFAbstractAd::RetryDelaySeconds(int attempt) {
    // The clamp bounds the shift: attempt 3 gives 1 << 3 = 8 s, while 9 is cut to 6 and gives 64
    // s.
    return static_cast<double>(1 << std::clamp(attempt, 0, 6));
}

void QFAbstractAd::SubscribeFullScreenEvents(sdk::FullScreenAdEvents& ev) {
    // Without this, a second LoadAd would leave two listeners per event and handle each one twice.
    subscriptions_.clear();
    SubscribeUnit(ev.onLoaded, [this] { OnAdLoaded(); });
    SubscribeUnit(ev.onLoadFailed, [this] { OnAdLoadFailed(); });
    SubscribeUnit(ev.onDisplayed, [this] { Run(OnDisplayed); });
    KeepSubscription(ev.onClicked.subscribe([](const std::string&, const sdk::AdInfo&) {}));
    SubscribeUnit(ev.onHidden, [this] { OnAdHidden(); });
    SubscribeUnit(ev.onDisplayFailed, [this] { OnAdDisplayFailed(); });
}

void QFAbstractAd::OnAdLoaded() {
    RunOnce(OnLoaded);
    retryAttempt = 0;
}

void QFAbstractAd::OnAdLoadFailed() {
    ++retryAttempt;
    const double delay = RetryDelaySeconds(retryAttempt);
    engine::log::debug(std::string("[") + AdName() + "] load failed; next try in " +
                       std::to_string(static_cast<int>(delay)) + " s");
    // The timer belongs to this wrapper: it ends with it, so `this` stays valid inside.
    retryTimer_ =
        engine::rx::timer(delay, engine::Clock::Unscaled).subscribe([this](const int64_t&) { ReloadAd(); });
    // The retry is already set when the hook runs, so the hook need not ask for a reload.
    RunOnce(OnFailedToLoad);
}

void QFAbstractAd::OnAdDisplayFailed() {
    ReloadAd();
    RunOnce(OnFailed);
}
