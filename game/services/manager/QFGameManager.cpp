#include "game/services/manager/QFGameManager.h"

#include <clocale>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/data/model/DBModel.h"
#include "game/data/sql/SQLiteHelper.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/analytics/TenjinService.h"
#include "game/services/config/ABTestService.h"
#include "game/services/config/DeploymentSetup.h"
#include "game/services/engagement/PushService.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/privacy/RegionService.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"
#include "game/services/version/ServiceVersionPolicy.h"
#include "game/services/version/VersionService.h"

QFGameManager::QFGameManager(bool isDontDestroy) : QFSingletonComponent<QFGameManager>(isDontDestroy) {}

QFGameManager::~QFGameManager() = default;

void QFGameManager::SetTimeScale(float value) {
    _TimeScale = value;
    if (hasMasterCashe_) engine::Time::setTimeScale(value);
}

engine::Task<void> QFGameManager::InitSetting() {
    // The task may outlive us (it runs on the loading presenter): check after every wait.
    auto self = engine::ref(*this);

    // Number formatting and parsing must not follow the user's locale.
    std::setlocale(LC_ALL, "C");
    engine::log::setEnabled(false);
    engine::App::setTargetFrameRate(GlobalParameter::Fps);
    // The tween library's defaults are the game's: single tweens play at once, sequences on play().

    // The deployment settings and the master-file client, before the database model is used.
    DeploymentSetup::Apply(DeploymentConfig::Current(), Singleton<DBModel>::I());

    auto& db = Singleton<DBModel>::I();
    co_await db.Init();
    if (!self) co_return;
    if (!db.IsInitialize) {
        // Nothing may run on a profile that was not read: every save would be refused or, worse,
        // overwrite the player's data with defaults.
        startUpError_ =
            db.InitError().empty() ? std::string("the local data could not be set up") : db.InitError();
        std::string folder = KeyValueStoreUtility::PersistentDataPath();
        if (folder.empty()) folder = engine::App::intendedDataDir().string();
        startUpErrorPath_ =
            db.InitError().starts_with("the data folder ") ? folder : SQLiteHelper::Define::DatabasePath();
        co_return;
    }

    VersionService = std::make_shared<::VersionService>();
    AnalyticsService = std::make_shared<::AnalyticsService>();
    GDPRService = std::make_shared<::GDPRService>();
    PlayerService = std::make_shared<::PlayerService>();
    PlayerService->Init();
    FirebaseService = std::make_shared<::FirebaseService>();
    AdService = std::make_shared<::AdService>();
    TenjinService = std::make_shared<::TenjinService>();
    versionPolicy_ = std::make_shared<ServiceVersionPolicy>();
    Singleton<DBModel>::I().SetVersionPolicy(versionPolicy_);
    isSetting = true;
}

engine::Task<void> QFGameManager::LoadMasterDataAsync(std::function<void()> failedCB) {
    if (!isSetting || isInitialized_) co_return;
    auto self = engine::ref(*this);

    co_await FirebaseService->RemoteConfigsReady();
    if (!self) co_return;

    const std::string env = PlayerService->SetMasterEnv();

    // A failed download ends this sequence once failedCB has run, instead of leaving it waiting.
    const bool ok = co_await Singleton<DBModel>::I().LoadMasterData(env, failedCB);
    if (!ok || !self) co_return;

    co_await CacheData(engine::CancelToken(lifetime()));
}

engine::Task<void> QFGameManager::CacheData(engine::CancelToken cancellationToken) {
    if (hasMasterCashe_) co_return;
    auto self = engine::ref(*this);

    PlayerService = std::make_shared<::PlayerService>();
    ParameterService = std::make_shared<::ParameterService>();
    WordService = std::make_shared<::WordService>();
    ReviewService = std::make_shared<::ReviewService>();
    PushService = std::make_shared<::PushService>();
    SkinService = std::make_shared<::SkinService>();
    StageService = std::make_shared<::StageService>();
    ABTestService = std::make_shared<::ABTestService>();

    hasMasterCashe_ = true;
    isReboot_ = false;
    isInMaintenance_ = false;
    engine::Time::setTimeScale(_TimeScale);
    isInitialized_ = true;

    // Run the look-up under the token, so destroying the manager cancels the wait (and us with it).
    co_await engine::task::start(Singleton<RegionService>::I().Init(cancellationToken), cancellationToken);
    if (!self) co_return;

    auto& region = Singleton<RegionService>::I();
    Singleton<PrivacySettingService>::I().Init(region.CountryCode, region.RegionCode);
}

void QFGameManager::Reboot() {
    isInitialized_ = false;
    hasMasterCashe_ = false;
    isReboot_ = true;
    isSetting = true;
}

engine::Task<void> QFGameManager::OnResume() {
    co_return;
}

void QFGameManager::onApplicationPause(bool paused) {
    if (!isInitialized_) return;
    if (PushService) PushService->DeleteLocalPush();

    auto& db = Singleton<DBModel>::I();
    if (!db.IsCompleteReady()) return;

    if (!paused) {
        startRoutine(OnResume());
        return;
    }
    if (PushService) PushService->SetLocalPush();
    db.Player.PlayerInfo.SaveAll();
    db.Player.PlayerAnalytics.SaveAll();
    db.Player.PlayerSkin.SaveAll();
}
