/*
 * Runs the two halves of start-up for local data. InitNow goes through the folder check, the file
 * check, the key-value copy and the player tables in that order, and leaves its reason for failing
 * in initError_. LoadMasterData then loads the version master before the game master, because both
 * the download decision and the game master's address can depend on the released rows. Each half
 * ends by setting its own flag, IsInitialize or IsCompleteLoadMasterData, and IsCompleteReady
 * needs both. The coroutine versions of Init and CopyDataFile wrap the synchronous methods and
 * drop their results.
 */
#include "game/data/model/DBModel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/DataDirLock.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/base/constants/GlobalMasterEnv.h"
#include "platform/fs/Files.h"
#include "platform/kvstore/KvStore.h"

namespace {

// Start of the name of the file that tests that the data folder can be written.
constexpr std::string_view kProbePrefix = ".write-probe-";

// Fills "{0}", "{1}", ... of a template with args in order.
std::string FillTemplate(std::string_view tpl, const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < tpl.size(); ++i) {
        // A placeholder is exactly one digit between braces, so "{10}" is copied as it stands, as
        // is one whose index has no argument. With the arguments "stg" and "version",
        // "{0}/{1}/{2}" becomes "stg/version/{2}".
        if (tpl[i] == '{' && i + 2 < tpl.size() && tpl[i + 2] == '}' && tpl[i + 1] >= '0' &&
            tpl[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(tpl[i + 1] - '0');
            if (n < args.size()) {
                out += args[n];
                // Together with the loop's own increment this skips the three characters of the
                // placeholder. Inserted text is not scanned again, so braces inside an argument
                // stay literal.
                i += 2;
                continue;
            }
        }
        out += tpl[i];
    }
    return out;
}

}  // namespace

// The meaning of {1} depends on the template: it is the file name for the version master and for
// environments other than Stg and Prd, but the app version for the game master of those two, where
// the name moves to {2}.
std::string DBModel::GetMasterDownloadUrl(std::string_view env, MasterType type) const {
    const std::string name = type == MasterType::Version ? "version" : "game";
    if (type == MasterType::Version) return FillTemplate(urls_.VersionMaster, {std::string(env), name});
    if (env != GlobalMasterEnv::Stg && env != GlobalMasterEnv::Prd) {
        return FillTemplate(urls_.AbTest, {std::string(env), name});
    }
    std::string appVersion;
    if (auto policy = policy_.lock()) {
        appVersion = policy->ReleasedMasterAppVersion();
    } else if (!Version.ReleasedMaster.Cache.empty()) {
        // Without a policy the last cached released row decides. If that cache is empty too,
        // appVersion stays empty and {1} is replaced by nothing.
        appVersion = Version.ReleasedMaster.Cache.back().AppVersion;
    }
    return FillTemplate(urls_.GameMaster, {std::string(env), appVersion, name});
}

int DBModel::InitNow() {
    if (IsInitialize) return SQLiteHelper::kOk;
    initError_.clear();
    if (!CheckDataFolder() || !CheckDataFiles()) return SQLiteHelper::kError;
    // The result is ignored on purpose of flow: a failed copy logs a warning and the table set-up
    // still runs.
    CopyDataFileNow();
    return SetUpPlayerTables();
}

bool DBModel::CheckDataFolder() {
    const std::string folder = KeyValueStoreUtility::PersistentDataPath();
    if (folder.empty()) {
        const std::string intended = engine::App::intendedDataDir().string();
        const std::string& why = engine::App::dataDirProblem();
        initError_ = "the data folder " + (intended.empty() ? std::string("(none configured)") : intended) +
                     " cannot be created" + (why.empty() ? std::string() : " (" + why + ")");
        engine::log::error("database: " + initError_);
        return false;
    }
    // stat follows symbolic links, so a link that leads to a folder passes.
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        initError_ = "the data folder " + folder + " is not a folder";
        engine::log::error("database: " + initError_);
        return false;
    }
    RemoveStaleProbes(folder);
    // A real write, not access(): permissions say nothing for root, and a full or read-only
    // file system only shows on writing.
    std::string probe = folder + "/" + std::string(kProbePrefix) + "XXXXXX";
    // mkstemp overwrites the six X characters in place, so probe holds the real file name
    // afterwards and the unlink below removes the right file.
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        initError_ = "the data folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
        engine::log::error("database: " + initError_);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool DBModel::CheckDataFiles() {
    // Opening any of these blocks on a named pipe (SQLite's journal fills one and waits); none of
    // them may be anything but a file.
    const std::string db = KeyValueStoreUtility::DatabasePath();
    // The journal is listed beside the database because SQLite opens it by that derived name.
    const std::string files[] = {
        db,
        db + "-journal",
        KeyValueStoreUtility::_dataPath(),
        KeyValueStoreUtility::DBKeyCopyFile(0),
        KeyValueStoreUtility::DBKeyCopyFile(1),
        KeyValueStoreUtility::PersistentDataPath() + "/" + engine::DataDirLock::kFileName};
    for (const std::string& file : files) {
        const std::string kind = platform::fs::nonRegularKind(file);
        if (kind.empty()) continue;
        initError_ = "the data folder's " + file + " is " + kind + ", not a regular file";
        engine::log::error("database: " + initError_);
        return false;
    }
    return true;
}

void DBModel::RemoveStaleProbes(const std::string& folder) {
    // The data folder is locked to this process, so any probe in it is left over from a run that
    // was killed between creating and removing its own.
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields an empty iteration instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = e.path().filename().string();
        // The 6 matches the characters mkstemp fills in: the prefix has 13, so a probe's name has
        // 19. Change it together with the template in CheckDataFolder.
        if (!name.starts_with(kProbePrefix) || name.size() != kProbePrefix.size() + 6) continue;
        // is_regular_file follows links, so a link to a file needs the separate is_symlink test to
        // be left alone.
        if (!e.is_regular_file(ec) || e.is_symlink(ec)) continue;
        if (::unlink(e.path().c_str()) == 0)
            engine::log::debug("database: removed the stale " + e.path().string());
    }
}

// Reads the last status kept by SQLiteHelper and, for a missing key, by KeyValueStoreUtility, so
// call it straight after the failure, before another open can change them.
std::string DBModel::OpenFailureText() const {
    const std::string file = SQLiteHelper::Define::DatabasePath();
    switch (SQLiteHelper::I().LastOpenFailure()) {
        case SQLiteHelper::OpenFailure::NotOpened:
            return "the database " + file + " cannot be opened with this install's key, or damaged";
        case SQLiteHelper::OpenFailure::CannotCreate:
            return "the database " + file + " cannot be created";
        case SQLiteHelper::OpenFailure::NotAFile:
            return "the database " + file + " is not a regular file";
        case SQLiteHelper::OpenFailure::NoDataFolder:
            return "no data folder for the database";
        case SQLiteHelper::OpenFailure::NoKey:
            switch (KeyValueStoreUtility::LastKeyStatus()) {
                case KeyValueStoreUtility::KeyStatus::NoKeyForDatabase:
                    return "the database " + file + " cannot be opened: its key is missing from " +
                           KeyValueStoreUtility::_dataPath() + ".local.json and " +
                           KeyValueStoreUtility::KeyFilePath();
                case KeyValueStoreUtility::KeyStatus::CannotStore:
                    return "the database key cannot be stored in " +
                           KeyValueStoreUtility::PersistentDataPath();
                case KeyValueStoreUtility::KeyStatus::NoRandomSource:
                    return "no random source for a new database key";
                default:
                    return "no key for the database " + file;
            }
        // No open failure is recorded, so the fault lies in setting up the tables, and the general
        // text below applies.
        case SQLiteHelper::OpenFailure::None:
            break;
    }
    return "the player tables in " + file + " cannot be set up";
}

int DBModel::SetUpPlayerTables() {
    const int rc = Player.Init();
    if (rc != SQLiteHelper::kOk) {
        initError_ = OpenFailureText();
        engine::log::error("database: " + initError_);
        return rc;
    }
    if (!Player.CacheFromDB()) {
        // A failed read can come from the database not opening, which has a more exact text, or
        // from the tables themselves.
        initError_ = SQLiteHelper::I().LastOpenFailure() != SQLiteHelper::OpenFailure::None
                         ? OpenFailureText()
                         : "the player tables in " + SQLiteHelper::Define::DatabasePath() + " cannot be read";
        engine::log::error("database: " + initError_);
        return SQLiteHelper::kError;
    }
    // Set last, so a true flag means the tables were both set up and read; InitNow returns early
    // on it.
    IsInitialize = true;
    return rc;
}

bool DBModel::StoreVersionMaster(const nlohmann::json& node) {
    if (!Version.CacheFromJson(node)) return false;
    // A failed save does not change the result, which tells whether the node was usable; the
    // caches already hold the new rows.
    if (Version.SaveAllCache() != SQLiteHelper::kOk) {
        engine::log::error("master: the version master could not be stored");
    }
    return true;
}

bool DBModel::StoreGameMaster(const nlohmann::json& node) {
    if (!Game.CacheFromJson(node)) return false;
    if (Game.SaveAllCache() != SQLiteHelper::kOk) {
        engine::log::error(
            "master: the game master could not be stored; the stored one and its version are kept");
        // Returns before RecordGameVersion, so the recorded version still describes the stored
        // tables. If version 5 is stored and saving 6 fails, 5 stays recorded while this run uses
        // 6 from memory.
        return true;
    }
    RecordGameVersion();
    return true;
}

engine::Task<void> DBModel::CopyDataFile() {
    CopyDataFileNow();
    co_return;
}

engine::Task<void> DBModel::Init() {
    InitNow();
    co_return;
}

engine::Task<void> DBModel::Reset(std::function<void()> callback) {
    // Must be cleared first, or InitNow would return at once without doing anything.
    IsInitialize = false;
    IsCompleteLoadMasterData = false;
    co_await Init();
    // Runs after a failed Init as well, so the callback has to look at IsInitialize itself. The
    // masters stay marked as not loaded until LoadMasterData runs again.
    if (callback) callback();
}

engine::Task<bool> DBModel::LoadMasterData(std::string env, std::function<void()> onFailed) {
    // A reload (after a reboot) must not read as complete until it has succeeded.
    IsCompleteLoadMasterData = false;
    masterFailure_.reset();
    if (!co_await Version.Download(GetMasterDownloadUrl(env, MasterType::Version), onFailed)) {
        masterFailure_ = Version.LastFailure();
        co_return false;
    }

    auto policy = policy_.lock();
    if (!policy) engine::log::warn("master: no version policy; downloading the game master");
    bool download = !policy || policy->ShouldUpdateGameMaster();
    // The database is read only when no download is due; a successful read fills the caches, and
    // the download below is skipped.
    if (!download && !Game.CacheFromDB()) {
        // The stored master is unreadable: fetch it again rather than run on empty tables.
        engine::log::warn("master: the stored game master could not be read; downloading it");
        download = true;
    }
    if (download) {
        // The address is built here, after the version master has arrived, so its app version can
        // come from the new released rows.
        if (!co_await Game.Download(GetMasterDownloadUrl(env, MasterType::Game), onFailed)) {
            masterFailure_ = Game.LastFailure();
            co_return false;
        }
        // After a failed save the load still completes from memory, but the version is not
        // recorded.
        if (Game.LastSaveSucceeded()) RecordGameVersion();
    }
    // Reached only when both masters are in memory. Recording the app version before a failed
    // download could hide the version change that makes the policy ask for one.
    if (auto p = policy_.lock()) p->RefreshAppVersion();
    IsCompleteLoadMasterData = true;
    co_return true;
}

void DBModel::RecordGameVersion() {
    // The number comes from the released-master row, so the version master must be loaded first.
    // Without a policy nothing is recorded.
    if (auto policy = policy_.lock()) policy->SetGameVersion(policy->GetGameMasterVersion());
}

bool DBModel::CopyDataFileNow() {
    const std::filesystem::path packaged = engine::Resources::assetsDir() / "Data" / "Data.bytes";
    if (platform::KvStore::copyPackaged(packaged, KeyValueStoreUtility::_dataPath())) return true;
    engine::log::warn("database: the packaged key-value file could not be copied; keeping the earlier copy");
    return false;
}
