// The master data from the table files to the caches, the way the game gets them: the tables of
// assets/master are packed into the published files, served by devcdn on 127.0.0.1, and the
// game manager's start-up downloads, stores and caches them. A second run finds the game
// master in its database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "platform/http/Http.h"
#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"
#include "tools/common/MasterPack.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSource = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
const fs::path kDeployment = kSource / "config" / "deployment.json";

template <typename DAO>
using RecordOf = typename std::decay_t<decltype(std::declval<DAO&>().Cache)>::value_type;

json ReadJson(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
                       nullptr, false);
}

// Every cached record of every table of the model equals its row of assets/master/TABLE.json,
// column by column, matched by name.
template <typename Model>
void ExpectCachesEqualSource(Model& model) {
    model.ForEachTable([&](auto& dao) {
        using T = RecordOf<std::decay_t<decltype(dao)>>;
        const std::string table(dao.TableName());
        SCOPED_TRACE(table);
        const json source = ReadJson(kSource / "master" / (table + ".json"));
        ASSERT_TRUE(source.is_array() && source.size() >= 2);
        const json& header = source[0];
        ASSERT_EQ(dao.Cache.size(), source.size() - 2);
        ASSERT_FALSE(dao.Cache.empty());  // every table of the game's master has rows
        for (const auto& col : T::Columns) {
            size_t at = header.size();
            for (size_t i = 0; i < header.size(); ++i) {
                if (header[i].is_string() && header[i].template get<std::string>() == col.Name) at = i;
            }
            ASSERT_LT(at, header.size()) << col.Name;
            for (size_t r = 0; r < dao.Cache.size(); ++r) {
                const json& v = source[r + 2][at];
                std::visit(
                    [&](auto member) {
                        const auto& field = dao.Cache[r].*member;
                        using V = std::decay_t<decltype(field)>;
                        if constexpr (std::is_same_v<V, std::string>) {
                            ASSERT_TRUE(v.is_string()) << col.Name;
                            EXPECT_EQ(field, v.template get<std::string>()) << col.Name << " row " << r;
                        } else if constexpr (std::is_same_v<V, float>) {
                            ASSERT_TRUE(v.is_number()) << col.Name;
                            EXPECT_EQ(field, static_cast<float>(v.template get<double>()))
                                << col.Name << " row " << r;
                        } else if constexpr (std::is_same_v<V, bool>) {
                            ASSERT_TRUE(v.is_number_integer()) << col.Name;
                            EXPECT_EQ(field, v.template get<int64_t>() != 0) << col.Name << " row " << r;
                        } else {
                            ASSERT_TRUE(v.is_number_integer()) << col.Name;
                            EXPECT_EQ(static_cast<int64_t>(field), v.template get<int64_t>())
                                << col.Name << " row " << r;
                        }
                    },
                    col.Field);
            }
        }
    });
}

template <typename Model>
void ClearCaches(Model& model) {
    model.ForEachTable([](auto& dao) { dao.Cache.clear(); });
}

class MasterDataLoopback : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tmp_.emplace("voltkin-e2e-master");
        root_ = tmp_->path;

        // Packed with the mask the game is configured with.
        const auto mask = DeploymentConfig::Load(kDeployment, NoEnv).MasterMask;
        ASSERT_TRUE(mask);
        const tools::PackResult pack = tools::BuildPublishedFiles(kSource / "master", *mask, {"prd"});
        ASSERT_TRUE(pack.errors.empty()) << testing::PrintToString(pack.errors);
        ASSERT_TRUE(tools::WritePublishedFiles(root_ / "cdn", pack.files).empty());

        server_ = std::make_unique<tools::DevCdnServer>(
            tools::DevCdnServer::Settings{root_ / "cdn", "JP", "13", false});
        const std::optional<int> port = server_->Bind(0);
        ASSERT_TRUE(port);
        address_ = "http://127.0.0.1:" + std::to_string(*port) + "/";
        thread_ = std::thread([] { server_->Run(); });
    }
    static void TearDownTestSuite() {
        platform::http::setTransport(nullptr);  // closes the kept-alive connections first
        if (server_) server_->Stop();
        if (thread_.joinable()) thread_.join();
        server_.reset();
        tmp_.reset();
    }

    static std::optional<std::string> NoEnv(const char*) { return std::nullopt; }
    // The repository's settings with both roots on our devcdn, as VOLTKIN_CONTENT_ROOT and
    // VOLTKIN_GEO_ROOT would give them.
    static std::optional<std::string> LoopbackEnv(const char* name) {
        const std::string n = name;
        if (n == "VOLTKIN_CONTENT_ROOT" || n == "VOLTKIN_GEO_ROOT") return address_;
        return std::nullopt;
    }

    struct Outcome {
        int failures = 0;
        bool started = false;
    };

    // One run of the game's start-up on the data folder: a new App, the game manager's
    // InitSetting and LoadMasterDataAsync, over the real HTTP client.
    Outcome StartUp(const fs::path& dataDir) {
        engine::AppConfig config;
        config.assetsDir = kSource;
        config.dataDir = dataDir;
        engine::App app(config);
        engine::log::setEnabled(false);
        KeyValueStoreUtility::SetPersistentDataPath(dataDir.string());
        DeploymentConfig::SetCurrent(DeploymentConfig::Load(kDeployment, LoopbackEnv));
        SdkConfig::Load(kDeployment, LoopbackEnv);

        // A new run of the process: nothing in memory, no master client chosen yet.
        DBModel& db = Singleton<DBModel>::I();
        db.IsInitialize = false;
        db.IsCompleteLoadMasterData = false;
        db.SetMasterUrls({});
        ClearCaches(db.Player);
        ClearCaches(db.Version);
        ClearCaches(db.Game);

        Outcome out;
        auto gm = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        engine::task::start(gm->InitSetting(), gm->lifetime());
        auto step = [&] {
            app.step();
            platform::http::waitForActivity(2);
        };
        for (int i = 0; i < 600 && !gm->IsSetting(); ++i) step();
        EXPECT_TRUE(gm->IsSetting());
        engine::task::start(gm->LoadMasterDataAsync([&] { ++out.failures; }), gm->lifetime());
        for (int i = 0; i < 3000 && !gm->IsInitialized() && out.failures == 0; ++i) step();
        out.started = gm->IsInitialized() && db.IsCompleteReady();
        return out;
    }

    void SetUp() override { dataDir_ = root_ / ("data-" + std::to_string(++runs_)); }
    void TearDown() override {
        DeploymentConfig::ResetCurrent();
        SdkConfig::Reset();
        Singleton<DBModel>::I().SetMasterUrls({});
    }

    fs::path dataDir_;
    static inline int runs_ = 0;
    static inline std::optional<testsupport::TempDir> tmp_;
    static inline fs::path root_;
    static inline std::unique_ptr<tools::DevCdnServer> server_;
    static inline std::thread thread_;
    static inline std::string address_;
};

}  // namespace

TEST_F(MasterDataLoopback, StartUpStoresAndCachesEveryTableAndTheNextRunReadsTheGameMasterBack) {
    DBModel& db = Singleton<DBModel>::I();

    const Outcome first = StartUp(dataDir_);
    ASSERT_EQ(first.failures, 0);
    ASSERT_TRUE(first.started);
    ASSERT_NE(db.Player.PlayerInfo.Value(), nullptr);  // player tables created and seeded
    ExpectCachesEqualSource(db.Version);
    ExpectCachesEqualSource(db.Game);

    // What was stored reads back the same.
    {
        DBModel stored;
        ASSERT_TRUE(stored.Game.CacheFromDB());
        ExpectCachesEqualSource(stored.Game);
        stored.Version.ForEachTable([](auto& dao) { EXPECT_TRUE(dao.Record2Cache()); });
        ExpectCachesEqualSource(stored.Version);
    }

    // The next run can only get its game master from the database: the file is taken away.
    std::vector<fs::path> gameFiles;
    for (const auto& e : fs::directory_iterator(root_ / "cdn" / "voltkin" / "master" / "prd")) {
        if (e.path().filename().string().ends_with("_and_game.json.encrypted.zip"))
            gameFiles.push_back(e.path());
    }
    ASSERT_FALSE(gameFiles.empty());
    for (const fs::path& p : gameFiles) fs::rename(p, fs::path(p) += ".away");
    const Outcome second = StartUp(dataDir_);
    ASSERT_EQ(second.failures, 0);
    ASSERT_TRUE(second.started);
    ExpectCachesEqualSource(db.Version);
    ExpectCachesEqualSource(db.Game);

    // A fresh folder now finds no game master anywhere: the start-up stops through its failure
    // action, once.
    const Outcome fresh = StartUp(root_ / "data-fresh");
    EXPECT_EQ(fresh.failures, 1);
    EXPECT_FALSE(fresh.started);
    for (const fs::path& p : gameFiles) fs::rename(fs::path(p) += ".away", p);
}
