/*
 * Writes each SDK call as one JSON line through a raw file descriptor that is opened lazily, by
 * the first append after a path is set. append() formats the line, moves a full file aside, then
 * writes. A failed open or write sets failed_, which silences later appends until setPath() clears
 * it.
 */
#include "platform/sdk/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace platform::sdk {

EventLog::~EventLog() {
    close();
}

void EventLog::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void EventLog::setPath(std::filesystem::path path) {
    close();
    path_ = std::move(path);
    failed_ = false;
}

std::string EventLog::line(const SdkCall& call) {
    nlohmann::json j = nlohmann::json::object();
    j["frame"] = call.frame;
    j["time"] = call.time;
    j["kind"] = call.kind == SdkCall::Kind::Call ? "call" : "event";
    j["name"] = call.name;
    j["args"] = call.args;
    // Replacement instead of an exception for text that is not valid UTF-8.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool EventLog::open() {
    // Never blocking: a named pipe at the log's name must not stall the game.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
    struct stat st {};
    // A directory or device is closed again here, which sets fd_ to -1, so the next test handles
    // it like a failed open.
    if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) close();
    if (fd_ < 0) {
        failed_ = true;
        engine::log::warn("sdk: cannot open the event log " + path_.string());
        return false;
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    // Counting starts from what earlier runs left, so the size limit spans restarts.
    size_ = static_cast<size_t>(st.st_size);
    return true;
}

void EventLog::append(const SdkCall& call) {
    if (path_.empty() || failed_) return;
    if (fd_ < 0 && !open()) return;
    std::string text = line(call);
    text.push_back('\n');
    // An empty file takes a line of any length. With a limit of 100 and 90 bytes written, a
    // 10-byte line still fits; 11 bytes move the file.
    if (size_ > 0 && size_ + text.size() > maxBytes_) {
        close();
        std::filesystem::path older = path_;
        older += ".1";
        std::error_code ec;
        std::filesystem::rename(path_, older, ec);
        if (ec)
            engine::log::warn("sdk: cannot move the event log to " + older.string() + "; it keeps growing");
        // If the rename failed, this reopens the same file and the line is still appended.
        if (!open()) return;
    }
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        // A write may take only part of the text, so the loop continues from where it stopped.
        const ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            failed_ = true;
            engine::log::warn("sdk: cannot write the event log " + path_.string());
            close();
            return;
        }
        p += n;
        left -= static_cast<size_t>(n);
        size_ += static_cast<size_t>(n);
    }
}

EventLog& eventLog() {
    static EventLog log;
    return log;
}

}  // namespace platform::sdk
