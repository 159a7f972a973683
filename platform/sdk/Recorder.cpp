/*
 * Stamps each call, query and event with the current frame and unscaled time, then passes it to
 * the event log and to the bounded in-memory record. The free record functions share one helper
 * that leads to Recorder::add(). Queries first pass answerChanged(), which drops repeated answers.
 */
#include "platform/sdk/Recorder.h"

#include "engine/core/FrameHooks.h"
#include "engine/core/Time.h"
#include "platform/sdk/EventLog.h"
#include "platform/sdk/Sdk.h"

namespace platform::sdk {

void Recorder::add(SdkCall call) {
    // The log comes first because the next line moves the call away.
    eventLog().append(call);
    keepNewest(calls_, std::move(call));
}

// Polling false, false, true returns true, false, true, so two entries are recorded. Answers are
// kept per key until clear(), even after their entries have dropped out of calls_.
bool Recorder::answerChanged(const std::string& key, const nlohmann::json& answer) {
    auto it = lastAnswers_.find(key);
    if (it != lastAnswers_.end() && it->second == answer) return false;
    lastAnswers_[key] = answer;
    return true;
}

std::vector<SdkCall> Recorder::named(std::string_view name) const {
    std::vector<SdkCall> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

size_t Recorder::count(std::string_view name) const {
    size_t n = 0;
    for (const auto& c : calls_)
        if (c.name == name) ++n;
    return n;
}

// The pointer refers into calls_ and dangles once that entry is dropped as the oldest or clear()
// runs; copy what must last.
const SdkCall* Recorder::last(std::string_view name) const {
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

Recorder& recorder() {
    static Recorder r;
    // Every sim records, so this is the one place sure to run before any sim holds state.
    static const bool hooked = [] {
        engine::addResetHook([] {
            resetAll();
            setEventLogPath({});
        });
        return true;
    }();
    (void)hooked;
    return r;
}

namespace {
void add(SdkCall::Kind kind, std::string name, nlohmann::json args) {
    // Keeps args an object in every entry, whatever the caller passed.
    if (!args.is_object()) args = nlohmann::json::object();
    recorder().add(
        SdkCall{engine::Time::frame(), engine::Time::unscaledTime(), kind, std::move(name), std::move(args)});
}
}  // namespace

void recordCall(std::string name, nlohmann::json args) {
    add(SdkCall::Kind::Call, std::move(name), std::move(args));
}

void recordQuery(std::string name, nlohmann::json args, nlohmann::json answer) {
    // Needed before the helper does the same, since setting "answer" on an array or string would
    // throw.
    if (!args.is_object()) args = nlohmann::json::object();
    // The key is built before the answer joins args; otherwise each new answer would look like a
    // new query.
    if (!recorder().answerChanged(name + args.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                  answer))
        return;
    args["answer"] = std::move(answer);
    add(SdkCall::Kind::Call, std::move(name), std::move(args));
}

void recordEvent(std::string name, nlohmann::json args) {
    add(SdkCall::Kind::Event, std::move(name), std::move(args));
}

std::string redactSecret(std::string_view secret) {
    // Below nine characters even four would give away too much of it.
    if (secret.size() <= 8) return "\xE2\x80\xA6";
    return std::string(secret.substr(0, 4)) + "\xE2\x80\xA6";
}

}  // namespace platform::sdk
