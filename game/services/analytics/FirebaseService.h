#pragma once
// The mobile app platform SDK: dependency check, remote configuration (the key "masterEnv"),
// analytics user id and user property, the "Ads_" events and the collection switches.
//
// The remote configuration is ready once fetched values are active, or once the 10-s fallback of
// RemoteConfigsReady has passed (the defaults, "masterEnv" = "prd", then stand). A fetch that ends
// after the fallback still activates its values for later reads.
#include <memory>
#include <string>

#include "engine/core/Lifetime.h"
#include "engine/rx/Disposable.h"
#include "engine/task/Task.h"
#include "game/services/ads/AdsType.h"

class FirebaseService {
public:
    static constexpr double RemoteConfigFallbackSeconds = 10.0;

    FirebaseService() = default;
    ~FirebaseService();
    FirebaseService(const FirebaseService&) = delete;
    FirebaseService& operator=(const FirebaseService&) = delete;

    // Checks the SDK's dependencies; when available, sets up the remote configuration and the
    // analytics user id.
    void InitFirebaseSDK();
    void InitializeRemoteConfig();
    void FetchDataAsync();
    // Ends once the configuration is usable, at most RemoteConfigFallbackSeconds (unscaled) after
    // the first wait began; every wait after that ends at once.
    engine::Task<void> RemoteConfigsReady();
    bool IsLoadRemoteConfig() const { return *_isLoadRemoteConfig; }

    // The active text of the key, else its default. For "masterEnv", a value that names no known
    // environment gives "prd" (and one log line), so a stray value cannot pick a master address.
    std::string GetRemoteConfigValue(const std::string& key);
    // True for the environments a master download may name, and for "prd" + "Ctrl".
    static bool IsKnownMasterEnv(const std::string& value);

    void SetMasterProperty(const std::string& value);
    void SendAdEvent(AdsType type);
    // Crash-report and analytics collection follow the player's data-sharing choice.
    void SetShareMyData(bool enable);
    void GetToken();

private:
    // Shared with the waits and SDK completions, which may outlive this object.
    std::shared_ptr<bool> _isLoadRemoteConfig = std::make_shared<bool>(false);
    engine::Disposable fallbackTimer_;
    engine::LifetimeSource lifetime_;
};
