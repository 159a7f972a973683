#pragma once
// The scene-level manager that builds and owns the game's service objects and runs the three
// start-up steps, in the order the loading screen drives them:
//
//   InitSetting          database initialised (or StartUpError() set and nothing built); Version, Analytics,
//   GDPR, Player, Firebase, Ad
//                        and Tenjin services built
//   LoadMasterDataAsync  masters downloaded or read; ends with CacheData
//   CacheData            Player (again), Param, Word, Review, Push, Skin, Stage and ABTest built,
//                        time scale applied, region look-up and privacy set-up
//
// It reacts to application pause: notifications are cancelled (and rescheduled on pause) and the
// player tables are saved, but only once the start-up is complete.
#include <functional>
#include <memory>
#include <string>

#include "engine/task/Task.h"
#include "game/base/QFSingletonComponent.h"

class PlayerService;
class AdService;
class ParameterService;
class WordService;
class VersionService;
class AnalyticsService;
class ReviewService;
class PushService;
class SkinService;
class StageService;
class GDPRService;
class ABTestService;
class FirebaseService;
class TenjinService;
class MasterVersionPolicy;

class QFGameManager : public QFSingletonComponent<QFGameManager> {
public:
    explicit QFGameManager(bool isDontDestroy = true);
    ~QFGameManager() override;

    std::shared_ptr<::PlayerService> PlayerService;
    std::shared_ptr<::AdService> AdService;
    std::shared_ptr<::ParameterService> ParameterService;
    std::shared_ptr<::WordService> WordService;
    std::shared_ptr<::VersionService> VersionService;
    std::shared_ptr<::AnalyticsService> AnalyticsService;
    std::shared_ptr<::ReviewService> ReviewService;
    std::shared_ptr<::PushService> PushService;
    std::shared_ptr<::SkinService> SkinService;
    std::shared_ptr<::StageService> StageService;
    std::shared_ptr<::GDPRService> GDPRService;
    std::shared_ptr<::ABTestService> ABTestService;
    std::shared_ptr<::FirebaseService> FirebaseService;
    std::shared_ptr<::TenjinService> TenjinService;

    bool HasMasterCashe() const { return hasMasterCashe_; }
    bool IsReboot() const { return isReboot_; }
    bool IsInMaintenance() const { return isInMaintenance_; }
    bool IsInitialized() const { return isInitialized_; }
    bool IsInGamePause() const { return isInGamePause_; }
    bool IsSetting() const { return isSetting; }
    // Why InitSetting stopped before building the services (the local data could not be set up:
    // the data folder, the database file or its key); empty when it did not.
    const std::string& StartUpError() const { return startUpError_; }
    // The file or folder that StartUpError is about: the data folder when it cannot be made or
    // written, else the database file.
    const std::string& StartUpErrorPath() const { return startUpErrorPath_; }

    float TimeScale() const { return _TimeScale; }
    // Applied to the engine at once once the services exist, else by CacheData.
    void SetTimeScale(float value);

    // Step sequences; run them on a component (startRoutine) or await them from another task.
    engine::Task<void> InitSetting();
    // failedCB runs once when a master download fails; the sequence then ends without CacheData.
    engine::Task<void> LoadMasterDataAsync(std::function<void()> failedCB);
    engine::Task<void> CacheData(engine::CancelToken cancellationToken);
    void Reboot();
    engine::Task<void> OnResume();

protected:
    void onApplicationPause(bool paused) override;

private:
    bool hasMasterCashe_ = false;
    bool isReboot_ = false;
    bool isInMaintenance_ = false;
    bool isInitialized_ = false;
    bool isInGamePause_ = false;
    float _TimeScale = 1.0f;
    bool isSetting = false;
    std::string startUpError_;
    std::string startUpErrorPath_;
    // The master loader's version decisions over our services; the database model holds it weakly.
    std::shared_ptr<MasterVersionPolicy> versionPolicy_;
};
