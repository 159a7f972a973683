#pragma once
// A headless run over a real database in a fresh temporary folder, with a game manager whose
// service fields the tests fill as they need (or build by the real start-up), and master files
// served from two in-memory models.
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ServicesTestBase.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/progress/PlayerService.h"

namespace core_services_test {

namespace fs = std::filesystem;

class ServicesTest : public services_test::ServicesTestBase {
protected:
    ServicesTest() : ServicesTestBase("voltkin-services") {}

    // Replaces (or adds) a parameter row of the loaded game master.
    static void SetParam(std::string_view key, float value) { SetParamIn(Db().Game, key, value); }

    // Counts the statements that write the table (one per save).
    void CountSaves(std::string table) {
        saves_ = 0;
        SQLiteHelper::I().SetTraceHook([this, prefix = "REPLACE INTO " + table + " "](std::string_view sql) {
            if (sql.starts_with(prefix)) ++saves_;
        });
    }

    // The stored player_info row as texts, read by a separate process over its own connection
    // (keyed with the stored passphrase): what a later launch would find in the file.
    std::map<std::string, std::string> StoredPlayerInfoFromAnotherProcess(
        const std::vector<std::string>& columns) {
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
                if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
                    sqlite3_step(st) == SQLITE_ROW) {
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
        return app_->runUntil([&] { return gm_->IsInitialized() || failures_ > 0; }, 60 * 12) &&
               failures_ == 0;
    }

    static std::vector<std::string> CallNames(std::string_view prefix) {
        std::vector<std::string> names;
        for (const auto& call : platform::sdk::recorder().calls()) {
            if (call.name.starts_with(prefix)) names.push_back(call.name);
        }
        return names;
    }

    int saves_ = 0;
};

}  // namespace core_services_test
