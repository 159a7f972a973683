/*
 * Keeps one process-wide set of preferences in memory, which the getters read without touching the
 * disk. setDataDir() fills it from the file, and each change goes through save(), which writes the
 * whole set.
 */
#include "platform/kvstore/Prefs.h"

#include <limits>

#include "engine/core/Log.h"
#include "platform/kvstore/JsonObjectFile.h"

namespace platform {
namespace {

struct State {
    std::filesystem::path file;
    json::Node values = json::Node::object();
    // Tells kvfile::save() whether a corrupt file must be set aside first. It turns Ok only after
    // a successful save, so a failed one tries that again next time.
    kvfile::Status onDisk = kvfile::Status::Missing;
};

State& state() {
    static State s;
    return s;
}

bool save() {
    State& s = state();
    if (s.file.empty()) return true;
    if (!kvfile::save(s.file, s.values, s.onDisk)) {
        engine::log::warn("prefs: could not be saved");
        return false;
    }
    s.onDisk = kvfile::Status::Ok;
    return true;
}

}  // namespace

void Prefs::setDataDir(const std::filesystem::path& dir) {
    State& s = state();
    // Values set before this call are dropped, not merged into the file, so it belongs ahead of
    // the first set.
    s = State{};
    if (dir.empty()) return;
    s.file = dir / "prefs.json";
    kvfile::Loaded l = kvfile::load(s.file);
    s.values = std::move(l.object);
    s.onDisk = l.status;
}

std::filesystem::path Prefs::file() {
    return state().file;
}

int Prefs::getInt(std::string_view key, int def) {
    auto v = json::getInt64(json::member(state().values, key));
    // Stored numbers may be wider than int: 3000000000 gives the default instead of a cut-off
    // value.
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(*v);
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
    auto v = json::getString(json::member(state().values, key));
    return v ? std::move(*v) : std::string(def);
}

namespace {
bool put(std::string_view key, json::Node value) {
    json::Node entry = json::Node::object();
    entry[std::string(key)] = value;
    if (!kvfile::storable(entry)) {
        engine::log::warn("prefs: a key or value that is not UTF-8 was not stored");
        return false;
    }
    state().values[std::string(key)] = std::move(value);
    return save();
}
}  // namespace

bool Prefs::setInt(std::string_view key, int value) {
    return put(key, json::Node(value));
}

bool Prefs::setString(std::string_view key, std::string_view value) {
    return put(key, json::Node(std::string(value)));
}

bool Prefs::hasKey(std::string_view key) {
    return state().values.contains(key);
}

bool Prefs::deleteKey(std::string_view key) {
    // Deleting an absent key counts as success and writes nothing.
    if (state().values.erase(std::string(key)) == 0) return true;
    return save();
}

}  // namespace platform
