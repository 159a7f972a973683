#pragma once
// The record of everything the game asked of the SDKs and everything they answered. Tests read it
// through recorder(); each entry is also appended to the SDK event log (EventLog.h), so a person
// can see what the game sent. Keys and tokens are recorded redacted (redactSecret). It holds the
// newest kMaxRecords only (KeepNewest.h); the event log keeps the whole history.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sdk/KeepNewest.h"

namespace platform::sdk {

struct SdkCall {
    enum class Kind { Call, Event };
    int64_t frame = 0;
    double time = 0;  // unscaled seconds
    Kind kind = Kind::Call;
    std::string name;  // "<sdk>.<operation>", e.g. "ads.loadInterstitial", "ads.interstitial.loaded"
    nlohmann::json args = nlohmann::json::object();
};

class Recorder {
public:
    void add(SdkCall call);
    void clear() {
        calls_.clear();
        lastAnswers_.clear();
    }
    // True when a query (name and arguments in `key`) answers differently from its last record.
    bool answerChanged(const std::string& key, const nlohmann::json& answer);

    const std::deque<SdkCall>& calls() const { return calls_; }
    std::vector<SdkCall> named(std::string_view name) const;
    size_t count(std::string_view name) const;
    // The latest entry of that name, or nullptr.
    const SdkCall* last(std::string_view name) const;

private:
    std::deque<SdkCall> calls_;
    std::map<std::string, nlohmann::json, std::less<>> lastAnswers_;
};

Recorder& recorder();

// Records a call the game made (frame and unscaled time of now) and logs it.
void recordCall(std::string name, nlohmann::json args = nlohmann::json::object());
// Records a query (a ready test, a config read) with its answer, but only when the answer differs
// from the last one recorded for the same query: games poll these every frame.
void recordQuery(std::string name, nlohmann::json args, nlohmann::json answer);
// Records an answer or event a sim delivered, and logs it.
void recordEvent(std::string name, nlohmann::json args = nlohmann::json::object());

// "abcd…" for a key or token: only the first four characters, and none of a short one.
std::string redactSecret(std::string_view secret);

}  // namespace platform::sdk
