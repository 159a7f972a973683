#pragma once
// The service locator: each accessor gives the same-named service of the game manager. The
// first group exists after InitSetting (Version, Analytics, GDPR, Player, Firebase, Ad, Tenjin),
// the rest after CacheData. An accessor used before then (or with no game manager loaded) gives
// an empty ServicePtr, which may be tested but not used.
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/ServicePtr.h"

class Service {
public:
    static ServicePtr<::ParameterService> Param() { return get(&QFGameManager::ParameterService, "Param"); }
    static ServicePtr<::WordService> Word() { return get(&QFGameManager::WordService, "Word"); }
    static ServicePtr<::VersionService> Version() { return get(&QFGameManager::VersionService, "Version"); }
    static ServicePtr<::PlayerService> Player() { return get(&QFGameManager::PlayerService, "Player"); }
    static ServicePtr<::AdService> Ad() { return get(&QFGameManager::AdService, "Ad"); }
    static ServicePtr<::AnalyticsService> Analytics() {
        return get(&QFGameManager::AnalyticsService, "Analytics");
    }
    static ServicePtr<::ReviewService> Review() { return get(&QFGameManager::ReviewService, "Review"); }
    static ServicePtr<::PushService> Push() { return get(&QFGameManager::PushService, "Push"); }
    static ServicePtr<::SkinService> Skin() { return get(&QFGameManager::SkinService, "Skin"); }
    static ServicePtr<::StageService> Stage() { return get(&QFGameManager::StageService, "Stage"); }
    static ServicePtr<::GDPRService> GDPR() { return get(&QFGameManager::GDPRService, "GDPR"); }
    static ServicePtr<::ABTestService> ABTest() { return get(&QFGameManager::ABTestService, "ABTest"); }
    static ServicePtr<::FirebaseService> Firebase() {
        return get(&QFGameManager::FirebaseService, "Firebase");
    }
    static ServicePtr<::TenjinService> Tenjin() { return get(&QFGameManager::TenjinService, "Tenjin"); }

private:
    template <class T>
    static ServicePtr<T> get(std::shared_ptr<T> QFGameManager::*field, const char* name) {
        auto gm = QFGameManager::I();
        return ServicePtr<T>(gm ? (*gm).*field : nullptr, name);
    }
};
