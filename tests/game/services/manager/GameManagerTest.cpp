/*
 * Runs the game manager's start-up against a headless app in a temporary folder and checks which
 * services, flags and downloads result. A test calls RunInitSetting and then RunLoadMaster, the
 * order the manager expects, and afterwards reads the Service accessors and the manager's guards.
 * Downloads are answered by fetcher_, which serves the repository's master tables and counts
 * requests, while failures_ counts failure callbacks. The database model, deployment
 * configuration, storage path and simulated SDKs belong to the whole process, so the fixture
 * resets them around each test. Two tests at the end need only a bare app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/ServicesTestBase.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/GM.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/StageService.h"
#include "game/services/version/VersionService.h"
#include "platform/sdk/Sdk.h"
#include "support/DatabaseModel.h"
#include "support/TestApp.h"

namespace {

namespace fs = std::filesystem;

// A master node made of the repository's own master tables.
template <class Model>
nlohmann::json AssetMaster(Model& model) {
    nlohmann::json node = nlohmann::json::object();
    model.ForEachTable([&](auto& dao) {
        const std::string table(dao.TableName());
        std::ifstream in(fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "master" / (table + ".json"));
        // With exceptions turned off, a file that cannot be opened or parsed leaves a discarded
        // value under its table name instead of throwing out of the callback.
        node[table] = nlohmann::json::parse(in, nullptr, false);
    });
    return node;
}

class GameManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "assets" / "Data");
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "assets" / "Data" / "Data.bytes") << "{}";
        fs::create_directories(root_ / "assets" / "config");
        // The app's assets folder is the temporary one, so the deployment settings have to be
        // copied there before the app starts.
        fs::copy_file(fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "config" / "deployment.json",
                      root_ / "assets" / "config" / "deployment.json");

        engine::AppConfig config;
        config.assetsDir = root_ / "assets";
        config.dataDir = root_ / "data";
        app_.emplace(config);
        KeyValueStoreUtility::SetPersistentDataPath((root_ / "data").string());
        // Whatever an earlier test of this program left in the process-wide configuration and
        // simulated SDKs must not reach this start-up.
        DeploymentConfig::ResetCurrent();
        platform::sdk::resetAll();
        // The reset comes first, so that the simulated SDKs begin empty and then take this test's
        // own data folder.
        platform::sdk::configure(root_ / "data");
        testsupport::resetDatabaseModel();

        // Stands in for the network. The promise is resolved before its future is returned, so a
        // caller has the answer at once. A URL containing version.json gets the version tables and
        // other URLs get the game tables; a default MasterFetch plays the failed download.
        // Requests are counted before that choice, so failed ones count too.
        fetcher_ = [this](const std::string& url) {
            ++fetches_;
            engine::Promise<MasterFetch> p;
            auto& model = Singleton<DBModel>::I();
            if (failDownloads_)
                p.resolve(MasterFetch());
            else if (url.find("version.json") != std::string::npos)
                p.resolve(MasterFetch(AssetMaster(model.Version)));
            else
                p.resolve(MasterFetch(AssetMaster(model.Game)));
            return p.future();
        };

        auto go = engine::GameObject::create("GameManager");
        gm_ = go->addComponent<QFGameManager>();
    }

    void TearDown() override {
        // The app goes first, while the model, the storage path and the folder it was using are
        // still there.
        app_.reset();
        // The process-wide database model must not carry this test's masters into the next one.
        testsupport::resetDatabaseModel();
        KeyValueStoreUtility::SetPersistentDataPath({});
        DeploymentConfig::ResetCurrent();
        std::error_code ec;
        // The error_code overload keeps a failed delete from throwing out of the teardown.
        fs::remove_all(root_, ec);
    }

    // Each step runs to its end; the start-up's own client is replaced by the canned masters.
    void RunInitSetting() {
        auto handle = engine::task::start(gm_->InitSetting(), gm_->lifetime());
        // The outcome of runUntil is not checked here: a step still running at the limit shows up
        // in the expectations of the calling test.
        app_->runUntil([&] { return handle.done(); }, 60);
        // Has to follow every InitSetting, which brings its own client; a fetcher set earlier
        // would not be the one in use.
        Singleton<DBModel>::I().SetMasterFetcher(fetcher_);
    }
    void RunLoadMaster() {
        // Before InitSetting there is no Firebase service. The guard lets a test call the load too
        // early on purpose.
        if (auto firebase = Service::Firebase()) firebase->InitFirebaseSDK();
        auto handle = engine::task::start(gm_->LoadMasterDataAsync([this] { ++failures_; }), gm_->lifetime());
        app_->runUntil([&] { return handle.done(); }, 1200);
    }

    // Declared before root_, which refers to its path, and before app_, since members are built in
    // this order and destroyed in reverse.
    const testsupport::TempDir tmp_{"voltkin-game-manager"};
    const fs::path& root_ = tmp_.path;
    std::optional<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    MasterFetcher fetcher_;
    int fetches_ = 0;
    int failures_ = 0;
    bool failDownloads_ = false;
};

TEST_F(GameManagerTest, StartUpBuildsBothServiceGroupsInTheirSteps) {
    EXPECT_FALSE(Service::Version());
    EXPECT_FALSE(Service::Param());

    RunInitSetting();
    EXPECT_TRUE(gm_->IsSetting());
    EXPECT_TRUE(Service::Version() && Service::Analytics() && Service::GDPR() && Service::Player() &&
                Service::Firebase() && Service::Ad() && Service::Tenjin());
    // Joined with ||, so a single service of the second group built too early fails the check.
    EXPECT_FALSE(Service::Param() || Service::Word() || Service::Review() || Service::Push() ||
                 Service::Skin() || Service::Stage() || Service::ABTest());
    EXPECT_TRUE(Singleton<DBModel>::I().IsInitialize);

    RunLoadMaster();
    EXPECT_EQ(failures_, 0);
    EXPECT_TRUE(gm_->HasMasterCashe());
    EXPECT_TRUE(gm_->IsInitialized());
    EXPECT_TRUE(Service::Param() && Service::Word() && Service::Review() && Service::Push() &&
                Service::Skin() && Service::Stage() && Service::ABTest());
    EXPECT_TRUE(Singleton<DBModel>::I().IsCompleteReady());
}

// The load has two guards: without InitSetting it ends with no request, and once start-up is
// complete it neither downloads nor rebuilds. The unchanged Param pointer shows the latter.
TEST_F(GameManagerTest, LoadMasterBeforeInitSettingOrAfterStartUpDoesNothing) {
    RunLoadMaster();
    EXPECT_EQ(fetches_, 0);
    EXPECT_FALSE(gm_->IsInitialized());

    RunInitSetting();
    RunLoadMaster();
    const int afterStart = fetches_;
    auto param = Service::Param().get();
    RunLoadMaster();
    EXPECT_EQ(fetches_, afterStart);
    EXPECT_EQ(Service::Param().get(), param);
    EXPECT_EQ(failures_, 0);
}

TEST_F(GameManagerTest, SecondInitSettingRebuildsOnlyTheFirstGroup) {
    RunInitSetting();
    RunLoadMaster();
    auto version = Service::Version().get();
    auto skin = Service::Skin().get();
    const int fetches = fetches_;

    RunInitSetting();
    EXPECT_NE(Service::Version().get(), version);
    EXPECT_EQ(Service::Skin().get(), skin);
    // Only the first group was renewed, so the manager still counts as initialized and this load
    // makes no request.
    RunLoadMaster();
    EXPECT_EQ(fetches_, fetches);
}

TEST_F(GameManagerTest, SecondCacheDataBuildsNothing) {
    RunInitSetting();
    RunLoadMaster();
    auto stage = Service::Stage().get();
    auto handle = engine::task::start(gm_->CacheData({}), gm_->lifetime());
    // Checked without running a frame: the guarded CacheData must finish inside the start call.
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(Service::Stage().get(), stage);
}

TEST_F(GameManagerTest, RebootClearsTheGuardsAndTheNextStartUpRebuilds) {
    RunInitSetting();
    RunLoadMaster();
    auto stage = Service::Stage().get();

    gm_->Reboot();
    EXPECT_FALSE(gm_->IsInitialized());
    EXPECT_FALSE(gm_->HasMasterCashe());
    EXPECT_TRUE(gm_->IsReboot());
    // Reboot leaves the setting flag up while it drops the master and initialized guards. The
    // reboot flag itself falls only in the course of the next start-up.
    EXPECT_TRUE(gm_->IsSetting());

    RunInitSetting();
    RunLoadMaster();
    EXPECT_TRUE(gm_->IsInitialized());
    EXPECT_FALSE(gm_->IsReboot());
    EXPECT_NE(Service::Stage().get(), stage);
}

TEST_F(GameManagerTest, FailedDownloadCallsBackOnceAndEndsWithoutCacheData) {
    RunInitSetting();
    failDownloads_ = true;
    bool ended = false;
    // The coroutine takes its data as parameters, which are copied into its frame, whereas
    // captures would live in the lambda object. The flag is set after the co_await, so it proves
    // that the failed load returned to its caller.
    auto run = [](engine::Ref<QFGameManager> gm, int* failures, bool* ended) -> engine::Task<void> {
        co_await gm->LoadMasterDataAsync([failures] { ++*failures; });
        *ended = true;
    };
    Service::Firebase()->InitFirebaseSDK();
    engine::task::start(run(gm_, &failures_, &ended), gm_->lifetime());
    app_->runUntil([&] { return ended; }, 1200);
    EXPECT_EQ(failures_, 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(gm_->HasMasterCashe());
    EXPECT_FALSE(gm_->IsInitialized());
    EXPECT_FALSE(Singleton<DBModel>::I().IsCompleteReady());
}

// A scale requested before CacheData is held back: 0.5 leaves the engine at 1.0, then takes effect
// during the load without a second call. After that, 2.0 applies at once.
TEST_F(GameManagerTest, TimeScaleWaitsForCacheData) {
    RunInitSetting();
    gm_->SetTimeScale(0.5f);
    app_->runFrames(1);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1.0);
    RunLoadMaster();
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.5);
    gm_->SetTimeScale(2.0f);
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 2.0);
}

TEST_F(GameManagerTest, ServiceUsedBeforeItExistsStopsLoudly) {
    // EXPECT_DEATH runs the statement in a child process, so the abort does not end the test
    // program. No InitSetting has run, so the access itself must stop with this message.
    EXPECT_DEATH(Service::Stage()->~StageService(), "Service.Stage used before the game manager built it");
}

TEST(SingletonComponent, LookUpFindsNothingAndCreatesNothing) {
    testsupport::TempApp app;
    // Counted after the app is up, so objects the app makes for itself do not matter.
    const size_t before = engine::World::objectCount();
    EXPECT_FALSE(GM::I());
    EXPECT_EQ(engine::World::objectCount(), before);
}

TEST(SingletonComponent, KeptInstanceSurvivesLoadsAndDuplicatesDestroyThemselves) {
    testsupport::TempApp app;
    engine::SceneRegistry::add("Loading", [](engine::Scene&) {
        auto go = engine::GameObject::create("GameManager");
        go->addComponent<QFGameManager>();
        engine::GameObject::create("Other");
    });
    engine::Scenes::load("Loading");
    app.runFrames(1);
    auto first = GM::I();
    // Without this stop, two empty references would compare equal below and the test would prove
    // nothing.
    ASSERT_TRUE(first);

    // The scene builder creates a second manager here. The kept one must win, leaving one in the
    // world, and the scene must still count as loaded.
    engine::Scenes::load("Loading");
    app.runFrames(2);
    EXPECT_EQ(GM::I(), first);
    EXPECT_EQ(engine::World::findAll<QFGameManager>().size(), 1u);
    EXPECT_TRUE(engine::Scenes::isLoaded("Loading"));
}

}  // namespace
