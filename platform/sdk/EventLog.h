#pragma once
// The SDK event log: one JSON object per line, appended as calls and answers happen, so a person
// can follow what the game sent (<dataDir>/sdk_events.jsonl by default once configured). Without
// a path nothing is written. The file is created with mode 0600. It is bounded: a line that would
// take it past maxBytes() first moves it to "<file>.1" (replacing the older one), so the log
// and its one older file hold at most about twice that.
#include <cstddef>
#include <filesystem>

#include "platform/sdk/Recorder.h"

namespace platform::sdk {

class EventLog {
public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    static constexpr const char* kFileName = "sdk_events.jsonl";
    static constexpr size_t kDefaultMaxBytes = size_t{4} << 20;

    // An empty path stops logging. The file is opened on the next line.
    void setPath(std::filesystem::path path);
    const std::filesystem::path& path() const { return path_; }
    void append(const SdkCall& call);
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }
    size_t maxBytes() const { return maxBytes_; }

    // {"frame":..,"time":..,"kind":"call"|"event","name":..,"args":{..}} without a newline.
    static std::string line(const SdkCall& call);

private:
    void close();
    bool open();
    std::filesystem::path path_;
    int fd_ = -1;
    size_t size_ = 0;  // of the open file
    size_t maxBytes_ = kDefaultMaxBytes;
    bool failed_ = false;  // report an unwritable path once, not per line
};

EventLog& eventLog();

}  // namespace platform::sdk
