/*
 * Wraps POSIX file calls so that callers see a result or a log line but no exception. Reads go
 * through one open descriptor from the type check to the last byte. Writes build a hidden
 * temporary file beside the target, and a step name carries the first failure to a single cleanup
 * branch. Folder creation walks the path from its first part down and judges only the end state.
 */
#include "platform/fs/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"

namespace platform::fs {
namespace {

// Takes the error number as an argument because calls such as close() may overwrite errno before
// the line is logged.
void logErrno(engine::log::Level level, std::string_view what, const std::filesystem::path& p, int err) {
    std::string line = "fs: ";
    line += what;
    line += ' ';
    line += p.string();
    line += ": ";
    line += std::strerror(err);
    engine::log::write(level, line);
}

// Loops because write() may take only part of the data: with 10 bytes and a return of 4, the
// remaining 6 go round again. On false, errno still tells why.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool fsyncDir(const std::filesystem::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::string nonRegularKind(const std::filesystem::path& path) {
    struct stat st {};
    // A failed stat and a regular file give the same empty answer, so empty does not prove that
    // the file exists.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a device";
}

std::optional<std::string> readAll(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        logErrno(err == ENOENT ? engine::log::Level::Debug : engine::log::Level::Warn, "cannot open", path,
                 err);
        return std::nullopt;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the object checked is the one read even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        logErrno(engine::log::Level::Warn, "cannot read", path, err);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        engine::log::warn("fs: not a regular file: " + path.string());
        return std::nullopt;
    }
    // Regular files never block; reads below stay simple.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string out;
    // The size is only a hint; the loop reads until end of file, so a file that grows or shrinks
    // is still handled.
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            logErrno(engine::log::Level::Warn, "cannot read", path, err);
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool writeAtomic(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    if (path.filename().empty()) {
        engine::log::warn("fs: cannot write a file without a name: " + path.string());
        return false;
    }
    const std::filesystem::path dir = path.parent_path();
    // Staying in the target's folder keeps both names on one file system, which rename() needs.
    // "save.json" becomes ".save.json.tmp.XXXXXX", the X's being filled in by mkostemp.
    std::string hidden = ".";
    hidden.append(path.filename().string()).append(".tmp.XXXXXX");
    std::string tmpl = (dir / hidden).string();
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        logErrno(engine::log::Level::Warn, "cannot create a temporary file beside", path, errno);
        return false;
    }
    const char* tmp = name.data();
    const char* step = nullptr;
    if (::fchmod(fd, mode) != 0)
        step = "cannot set the mode of";
    else if (!writeAll(fd, bytes))
        step = "cannot write";
    else if (::fsync(fd) != 0)
        step = "cannot sync";
    // Saved before close(), which may change errno.
    int err = step != nullptr ? errno : 0;
    if (::close(fd) != 0 && step == nullptr) {
        step = "cannot close";
        err = errno;
    }
    // Reached with the target still untouched; any earlier failure skips the rename and leaves the
    // old content in place.
    if (step == nullptr && ::rename(tmp, path.c_str()) != 0) {
        step = "cannot replace";
        err = errno;
    }
    if (step != nullptr) {
        ::unlink(tmp);
        logErrno(engine::log::Level::Warn, step, path, err);
        return false;
    }
    // The rename is durable only once the folder's entry is on disk.
    if (!fsyncDir(dir)) logErrno(engine::log::Level::Debug, "cannot sync the folder of", path, errno);
    return true;
}

bool ensureDir(const std::filesystem::path& path, mode_t mode) {
    if (path.empty()) return false;
    std::filesystem::path at;
    for (const auto& part : path) {
        at /= part;
        // For "a/b/c" this tries a, a/b and a/b/c. EEXIST also comes back for a plain file, hence
        // the folder test after the loop.
        if (::mkdir(at.c_str(), mode) == 0 || errno == EEXIST) continue;
        logErrno(engine::log::Level::Warn, "cannot create folder", at, errno);
        return false;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        engine::log::warn("fs: not a folder: " + path.string());
        return false;
    }
    return true;
}

}  // namespace platform::fs
