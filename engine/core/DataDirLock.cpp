/*
 * Identifies the folder by device and inode, joins a hold this process already has on it, and
 * otherwise opens and flocks the lock file. The map keeps only weak references, so the lock lasts
 * as long as some DataDirLock shares the Hold.
 */
#include "engine/core/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

struct DataDirLock::Hold {
    int fd = -1;
    ~Hold() {
        if (fd >= 0) ::close(fd);
    }
};

namespace {

using FolderId = std::pair<dev_t, ino_t>;

// flock conflicts between two descriptions in one process too; a second App on the folder shares.
std::map<FolderId, std::weak_ptr<DataDirLock::Hold>>& holds() {
    static std::map<FolderId, std::weak_ptr<DataDirLock::Hold>> m;
    return m;
}

void warn(const std::filesystem::path& file, const std::string& why) {
    log::warn("App: the lock file " + file.string() + " " + why + "; the data folder is not locked");
}

}  // namespace

DataDirLock::DataDirLock(const std::filesystem::path& folder) {
    struct stat dir {};
    // A folder that cannot be examined, an empty path included, stays Unlocked without a log line.
    if (::stat(folder.c_str(), &dir) != 0) return;
    // Two paths to one folder, say through a symlink, give the same id.
    const FolderId id{dir.st_dev, dir.st_ino};
    // Empty for a new id and for a hold whose last owner has gone; both go on to lock afresh.
    if (auto shared = holds()[id].lock()) {
        hold_ = std::move(shared);
        state_ = State::Held;
        return;
    }
    const std::filesystem::path file = folder / kFileName;
    // Non-blocking open: whatever stands at that name must not stall the start.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | kFlags, 0600);
    // flock needs no write access, so an existing file can still be locked read-only; without
    // O_CREAT a missing one fails here.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | kFlags);
    if (fd < 0) {
        warn(file, std::string("cannot be opened: ") + std::strerror(errno));
        return;
    }
    auto hold = std::make_shared<Hold>();
    // From here the Hold owns the descriptor, so each early return below closes it.
    hold->fd = fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        warn(file, "is not a regular file");
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            state_ = State::InUse;
            return;
        }
        warn(file, std::string("cannot be locked: ") + std::strerror(errno));
        return;
    }
    // Registered only once locked, so no later DataDirLock can join a refused hold.
    holds()[id] = hold;
    hold_ = std::move(hold);
    state_ = State::Held;
}

}  // namespace engine
