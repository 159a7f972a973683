/*
 * Registers, loads and caches assets of any type as shared_ptr<void> values keyed by type and
 * path. A load tries the cache, then the entry registered in code or, without one, the type's file
 * loader, and caches a non-null result. All calls share one State made on first use. Adding an
 * entry drops its cached value, while a new loader or assets directory leaves cached values as
 * they are.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/TextAsset.h"

namespace engine {
namespace {
struct Entry {
    std::function<std::shared_ptr<void>()> factory;
};
struct Loader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const std::filesystem::path&)> load;
};
using Key = std::pair<std::type_index, std::string>;
struct State {
    std::map<Key, Entry, std::less<>> entries;
    // Holds a strong reference, so an asset stays alive until it is dropped from here, even with
    // no user left.
    std::map<Key, std::shared_ptr<void>, std::less<>> cache;
    std::map<std::type_index, Loader> loaders;
    std::filesystem::path assetsDir = "assets";
    bool builtinsRegistered = false;
};
State& state() {
    static State s;
    return s;
}

void registerBuiltins(State& s) {
    if (s.builtinsRegistered) return;
    s.builtinsRegistered = true;
    s.loaders[typeid(TextAsset)] =
        Loader{{"txt", "json", "bytes", "csv"}, [](const std::filesystem::path& p) -> std::shared_ptr<void> {
                   // Binary mode keeps the bytes as stored. A null return lets loadErased try the
                   // next extension.
                   std::ifstream in(p, std::ios::binary);
                   if (!in) return nullptr;
                   auto t = std::make_shared<TextAsset>();
                   t->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
                   return t;
               }};
}
}  // namespace

// Counts the characters since the last slash: "a//b" fails at the second slash, where the count is
// 0. The ranges are spelled out so that the locale has no say.
bool Resources::isValidPath(std::string_view path) {
    if (path.empty()) return false;
    size_t segment = 0;
    for (char ch : path) {
        if (ch == '/') {
            if (segment == 0) return false;  // leading slash or empty segment
            segment = 0;
            continue;
        }
        const bool ok = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
                        ch == '_' || ch == '-';
        if (!ok) return false;
        ++segment;
    }
    return segment > 0;  // no trailing slash
}

std::shared_ptr<void> Resources::loadErased(std::type_index type, std::string_view path) {
    State& s = state();
    registerBuiltins(s);
    if (!isValidPath(path)) {
        log::warn("Resources::load: invalid path \"" + std::string(path) + "\" treated as missing");
        return nullptr;
    }
    Key key{type, std::string(path)};
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    std::shared_ptr<void> value;
    // An entry hides the files even when its factory returns null; the loader is then not tried.
    if (auto it = s.entries.find(key); it != s.entries.end()) {
        auto factory = it->second.factory;  // the factory may register more entries
        value = factory ? factory() : nullptr;
    } else if (auto lt = s.loaders.find(type); lt != s.loaders.end()) {
        for (const auto& ext : lt->second.extensions) {
            std::filesystem::path file = s.assetsDir / (std::string(path) + "." + ext);
            // With an error code, a file system failure counts as a missing file instead of
            // throwing.
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            auto loader = lt->second.load;
            value = loader(file);
            if (value) break;
        }
    }
    // Misses are not cached, so each load of a missing path searches and logs again.
    if (!value) {
        log::warn("Resources::load: \"" + std::string(path) + "\" not found");
        return nullptr;
    }
    s.cache[key] = value;
    return value;
}

bool Resources::addErased(std::type_index type, std::string path, Factory f) {
    if (!isValidPath(path)) {
        log::error("Resources::add: invalid path \"" + path + "\"");
        return false;
    }
    State& s = state();
    Key key{type, path};
    // Drops only the cache's reference; handles given out earlier keep the old object.
    s.cache.erase(key);
    s.entries[key] = Entry{std::move(f)};
    return true;
}

void Resources::setFileLoaderErased(std::type_index type, std::vector<std::string> ext, FileLoader l) {
    State& s = state();
    // Built-ins go in first; otherwise a later first load would overwrite a custom TextAsset
    // loader.
    registerBuiltins(s);
    s.loaders[type] = Loader{std::move(ext), std::move(l)};
}

bool Resources::hasErased(std::type_index type, std::string_view path) {
    State& s = state();
    // Looks at registered entries only: false for a file on disk that load would find.
    return s.entries.find(Key{type, std::string(path)}) != s.entries.end();
}

void Resources::unloadUnused() {
    auto& cache = state().cache;
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means only the cache holds it. If erasing this value releases the last
        // outside handle to one already passed, that one stays until the next call.
        if (it->second.use_count() <= 1)
            it = cache.erase(it);
        else
            ++it;
    }
}

void Resources::clearCache() {
    state().cache.clear();
}

void Resources::clearRegistrations() {
    // File loaders and the assets directory stay.
    State& s = state();
    s.cache.clear();
    s.entries.clear();
}

void Resources::setAssetsDir(std::filesystem::path dir) {
    state().assetsDir = std::move(dir);
}
const std::filesystem::path& Resources::assetsDir() {
    return state().assetsDir;
}
size_t Resources::cachedCount() {
    return state().cache.size();
}

}  // namespace engine
