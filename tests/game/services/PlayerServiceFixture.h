#pragma once
// A headless run over a real database in a fresh temporary folder, with a game manager whose
// service fields the tests fill as they need (or build by the real start-up), and master files
// served from two in-memory models.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/task/Task.h"
#include "game/data/model/DBModel.h"
#include "game/framework/KeyValueStoreUtility.h"
#include "game/framework/config/DeploymentConfig.h"
#include "game/framework/lookup/ParameterService.h"
#include "game/framework/manager/QFGameManager.h"
#include "game/services/PlayerService.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"

namespace core_services_test {

namespace fs = std::filesystem;

// One table array of a master file: header, a type row (never read), then the records.
template <typename T>
nlohmann::json TableOf(const std::vector<T>& rows) {
    nlohmann::json header = nlohmann::json::array();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& col : T::Columns) {
        header.push_back(std::string(col.Name));
        types.push_back(std::string(col.Attr));
    }
    nlohmann::json table = nlohmann::json::array({header, types});
    for (const T& row : rows) {
        nlohmann::json values = nlohmann::json::array();
        for (const auto& col : T::Columns) {
            std::visit([&](auto member) { values.push_back(row.*member); }, col.Field);
        }
        table.push_back(values);
    }
    return table;
}

// A master file node holding every table of the model with its cached rows.
template <typename Model>
nlohmann::json NodeOf(Model& model) {
    nlohmann::json node = nlohmann::json::object();
    model.ForEachTable([&](auto& dao) { node[std::string(dao.TableName())] = TableOf(dao.Cache); });
    return node;
}

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tpl = (fs::temp_directory_path() / "voltkin-services-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        root_ = tpl;
        fs::create_directories(root_ / "assets" / "Data");
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "assets" / "Data" / "Data.bytes") << "{}";

        engine::AppConfig config;
        config.assetsDir = root_ / "assets";
        config.dataDir = root_ / "data";
        config.timeZone = "UTC";
        app_.emplace(config);
        KeyValueStoreUtility::SetPersistentDataPath((root_ / "data").string());
        platform::sdk::resetAll();
        platform::sdk::configure(root_ / "data");

        ResetDatabaseModel();
        auto& db = Singleton<DBModel>::I();
        db.SetMasterUrls({"mem://version/{0}/{1}", "mem://game/{0}/{1}/{2}", "mem://ab/{0}/{1}"});
        db.SetMasterFetcher([this](const std::string& url) {
            fetched_.push_back(url);
            engine::Promise<std::optional<nlohmann::json>> p;
            if (url.rfind("mem://version", 0) == 0) p.resolve(NodeOf(remoteVersion_));
            else p.resolve(NodeOf(remoteGame_));
            return p.future();
        });
        ASSERT_EQ(db.InitNow(), SQLiteHelper::kOk);

        gm_ = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
    }

    void TearDown() override {
        SQLiteHelper::I().SetTraceHook({});
        app_.reset();
        DeploymentConfig::ResetCurrent();
        ResetDatabaseModel();
        engine::log::setEnabled(false);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The process-wide database model back to "never initialised", every cache empty.
    static void ResetDatabaseModel() {
        auto& db = Singleton<DBModel>::I();
        db.IsInitialize = false;
        db.IsCompleteLoadMasterData = false;
        db.SetVersionPolicy({});
        db.Player.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Version.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return *Db().Player.PlayerInfo.Value(); }

    // Replaces (or adds) a parameter row of the loaded game master.
    static void SetParam(std::string_view key, float value) { SetParamIn(Db().Game, key, value); }
    static void SetParamIn(GameMasterModel& model, std::string_view key, float value) {
        for (auto& row : model.Parameter.Cache) {
            if (row.Keyword == key) {
                row.Number = value;
                return;
            }
        }
        ParameterDTO row;
        row.Id = static_cast<int>(model.Parameter.Cache.size()) + 1;
        row.Keyword = std::string(key);
        row.Number = value;
        model.Parameter.Cache.push_back(row);
    }

    // Counts the statements that write the table (one per save).
    void CountSaves(std::string table) {
        saves_ = 0;
        SQLiteHelper::I().SetTraceHook([this, prefix = "REPLACE INTO " + table + " "](std::string_view sql) {
            if (sql.starts_with(prefix)) ++saves_;
        });
    }

    // The stored player_info row as texts, read by a separate process over its own connection
    // (keyed with the stored passphrase): what a later launch would find in the file.
    std::map<std::string, std::string> StoredPlayerInfoFromAnotherProcess(const std::vector<std::string>& columns) {
        const std::string path = SQLiteHelper::Define::DatabasePath();
        const std::string key = KeyValueStoreUtility::GetDBKey();
        int fds[2];
        if (pipe(fds) != 0) return {};
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string out;
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                sqlite3_key(db, key.data(), static_cast<int>(key.size())) == SQLITE_OK) {
                std::string sql = "SELECT ";
                for (size_t i = 0; i < columns.size(); ++i) sql += (i ? ", " : "") + columns[i];
                sql += " FROM player_info WHERE id = 1;";
                sqlite3_stmt* st = nullptr;
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
                    for (size_t i = 0; i < columns.size(); ++i) {
                        const unsigned char* t = sqlite3_column_text(st, static_cast<int>(i));
                        out += columns[i] + "=" + (t ? reinterpret_cast<const char*>(t) : "NULL") + "\n";
                    }
                }
                sqlite3_finalize(st);
            }
            sqlite3_close_v2(db);
            const ssize_t written = write(fds[1], out.data(), out.size());
            _exit(written == static_cast<ssize_t>(out.size()) ? 0 : 1);
        }
        close(fds[1]);
        std::string text;
        char buf[512];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::map<std::string, std::string> values;
        size_t at = 0;
        while (at < text.size()) {
            const size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            const size_t eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
            at = end == std::string::npos ? text.size() : end + 1;
        }
        return values;
    }

    // The game manager's own start-up steps: InitSetting, then LoadMasterDataAsync (the remote
    // configuration is never fetched here, so its wait ends by its 10-s fallback, in headless
    // frames) with CacheData, until every service exists.
    bool StartUp() {
        // No addresses: the region look-up asks nobody, whatever the environment says.
        DeploymentConfig::SetCurrent(DeploymentConfig{});
        engine::task::start(gm_->InitSetting(), gm_->lifetime());
        if (!app_->runUntil([&] { return gm_->IsSetting(); }, 10)) return false;
        engine::task::start(gm_->LoadMasterDataAsync([this] { ++failures_; }), gm_->lifetime());
        return app_->runUntil([&] { return gm_->IsInitialized() || failures_ > 0; }, 60 * 12) && failures_ == 0;
    }

    static std::vector<std::string> CallNames(std::string_view prefix) {
        std::vector<std::string> names;
        for (const auto& call : platform::sdk::recorder().calls()) {
            if (call.name.starts_with(prefix)) names.push_back(call.name);
        }
        return names;
    }

    std::string ReadEventLog() const {
        std::ifstream in(root_ / "data" / "sdk_events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root_;
    std::optional<engine::App> app_;
    engine::Ref<QFGameManager> gm_;
    // What the content network serves.
    VersionMasterModel remoteVersion_;
    GameMasterModel remoteGame_;
    std::vector<std::string> fetched_;
    int failures_ = 0;
    int saves_ = 0;
};

}  // namespace core_services_test
