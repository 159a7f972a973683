/*
 * Starts the app platform SDK and brings in remote configuration through a chain of callbacks:
 * dependency check, defaults, fetch, activation, ready flag. RemoteConfigsReady waits on that
 * flag, which its own timer can also set, so the wait ends even when the chain stops early. The
 * chain's callbacks carry a lifetime token and check it before they use the object.
 */
#include "game/services/analytics/FirebaseService.h"

#include <string_view>

#include "engine/core/Log.h"
#include "engine/rx/Timers.h"
#include "engine/task/Waits.h"
#include "game/base/constants/GlobalMasterEnv.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/sdk/appplatform/AppPlatform.h"

namespace sdk = platform::sdk;

namespace {

// Printable ASCII only, and not too much of it: the value comes from outside.
std::string ForLog(std::string_view value) {
    std::string out;
    for (char c : value.substr(0, 64)) out += (c >= 0x20 && c < 0x7f) ? c : '?';
    return out;
}

}  // namespace

FirebaseService::~FirebaseService() {
    // Callbacks still pending hold a raw this; ending the lifetime makes them return before they
    // use it.
    lifetime_.end();
}

void FirebaseService::InitFirebaseSDK() {
    const engine::Lifetime life = lifetime_.lifetime();
    sdk::appPlatform().checkAndFixDependencies().onReady([this, life](const sdk::DependencyStatus& status) {
        if (life.ended()) return;
        // Returning here leaves the ready flag false, so a waiting RemoteConfigsReady ends through
        // its timer.
        if (status != sdk::DependencyStatus::Available) {
            engine::log::warn(
                "app platform: dependencies unavailable; remote configuration keeps its defaults");
            return;
        }
        InitializeRemoteConfig();
        auto player = Service::Player();
        sdk::appPlatform().setUserId(player ? player->UserId() : std::string());
    });
}

void FirebaseService::InitializeRemoteConfig() {
    // Set before the fetch starts, so that masterEnv already has a value for reads made before
    // activation.
    sdk::appPlatform().setDefaults({{std::string(GlobalMasterEnv::Key), std::string(GlobalMasterEnv::Prd)}});
    FetchDataAsync();
}

void FirebaseService::FetchDataAsync() {
    const engine::Lifetime life = lifetime_.lifetime();
    std::shared_ptr<bool> loaded = _isLoadRemoteConfig;
    // Zero is the accepted cache age in Firebase's fetch, so values cached by an earlier run do
    // not stand in for a new request.
    sdk::appPlatform().fetch(0).onReady([this, life, loaded](const bool&) {
        if (life.ended()) return;
        if (sdk::appPlatform().lastFetchStatus() != sdk::FetchStatus::Success) return;
        // Ready only once the fetched values are active: a read before that would still see the
        // defaults and pick the wrong environment.
        sdk::appPlatform().activate().onReady([this, life, loaded](const bool&) {
            if (life.ended()) return;
            GetToken();
            *loaded = true;
        });
    });
}

engine::Task<void> FirebaseService::RemoteConfigsReady() {
    // The coroutine keeps its own share of the flag, so the wait below needs no member of this
    // object.
    std::shared_ptr<bool> loaded = _isLoadRemoteConfig;
    // Only the first wait starts the timer and later ones share its deadline: a wait that begins 6
    // s after the first ends at most 4 s later.
    if (!*loaded && fallbackTimer_.disposed()) {
        fallbackTimer_ =
            engine::rx::timer(RemoteConfigFallbackSeconds, engine::Clock::Unscaled)
                .subscribe([loaded](const int64_t&) {
                    // The fetch may have set the flag while the timer was running; then there is
                    // nothing to report.
                    if (!*loaded)
                        engine::log::info("remote configuration: not ready in time; the defaults apply");
                    *loaded = true;
                });
    } else if (*loaded) {
        fallbackTimer_.dispose();
    }
    // A named awaiter: GCC 12 destroys some temporaries of a co_await expression twice, which a
    // captured shared_ptr does not survive.
    auto ready = engine::task::waitUntil([loaded] { return *loaded; });
    co_await std::move(ready);
}

std::string FirebaseService::GetRemoteConfigValue(const std::string& key) {
    std::string value = sdk::appPlatform().getString(key);
    // Only masterEnv is checked; the text of other keys is returned as it came, even when empty.
    if (key == GlobalMasterEnv::Key && !IsKnownMasterEnv(value)) {
        // No value at all (no configuration) is the default without comment.
        if (!value.empty())
            engine::log::warn("remote configuration: masterEnv \"" + ForLog(value) +
                              "\" names no known environment; using prd");
        value = std::string(GlobalMasterEnv::Prd);
    }
    return value;
}

bool FirebaseService::IsKnownMasterEnv(const std::string& value) {
    using E = GlobalMasterEnv;
    // The comparison is exact. A new environment must be added here too, or GetRemoteConfigValue
    // turns it into prd.
    static constexpr std::string_view known[] = {
        E::Dev,   E::Stg,   E::Prd,   E::TestA, E::TestB, E::TestC, E::TestD, E::TestE, E::TestF,
        E::TestG, E::TestH, E::TestI, E::TestJ, E::TestK, E::TestL, E::TestM, E::TestN, E::TestO,
    };
    for (std::string_view k : known)
        if (value == k) return true;
    // Ctrl counts only when joined to Prd; alone or after another environment's name it is
    // unknown.
    return value == std::string(E::Prd) + std::string(E::Ctrl);
}

void FirebaseService::SetMasterProperty(const std::string& value) {
    sdk::appPlatform().setUserProperty("target_master", value);
}

void FirebaseService::SendAdEvent(AdsType type) {
    // Joined with an underscore because Firebase event names may not contain a colon.
    sdk::appPlatform().logEvent("Ads_" + std::string(ToString(type)));
}

void FirebaseService::SetShareMyData(bool enable) {
    sdk::appPlatform().setCrashCollectionEnabled(enable);
    sdk::appPlatform().setAnalyticsCollectionEnabled(enable);
}

void FirebaseService::GetToken() {
    // The token is only asked for; nothing here needs it.
    sdk::appPlatform().getInstallationToken().onReady([](const std::string& token) {
        // An empty token stands for failure. The callback captures nothing, so it needs no
        // lifetime check.
        if (token.empty()) engine::log::info("app platform: installation token request failed");
    });
}
