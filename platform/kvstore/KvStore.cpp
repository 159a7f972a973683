/*
 * Serves typed reads and writes of tags in JSON files, turning each address into a KvAddress
 * first. Nothing is cached: a read loads up to two files, and a write loads the whole overlay,
 * changes one tag and saves it all again. The typed getters and setters pick the node type and
 * leave the work to get() and put(). copyPackaged() merges whole files and bypasses the overlay.
 */
#include "platform/kvstore/KvStore.h"

#include "engine/core/Log.h"
#include "platform/kvstore/JsonObjectFile.h"
#include "platform/kvstore/KvAddress.h"

namespace platform {
namespace {

using json::Node;

std::optional<KvAddress> address(std::string_view a) {
    auto parsed = KvAddress::parse(a);
    if (!parsed) engine::log::warn("kvstore: malformed address");
    return parsed;
}

bool put(const KvAddress& at, Node value) {
    // Tag and value are tested together, since the tag becomes a JSON key and must be valid UTF-8
    // too. The test comes before the load, so a refused value leaves the files alone.
    Node entry = Node::object();
    entry[at.tag] = value;
    if (!kvfile::storable(entry)) {
        engine::log::warn("kvstore: a tag or value that is not UTF-8 was not stored");
        return false;
    }
    const auto overlay = KvStore::overlayOf(at.file);
    // The loaded status goes back into save(), which sets a corrupt overlay aside; the new overlay
    // then holds this one tag alone.
    kvfile::Loaded current = kvfile::load(overlay);
    current.object[at.tag] = std::move(value);
    if (kvfile::save(overlay, current.object, current.status)) return true;
    engine::log::warn("kvstore: tag " + at.tag + " could not be saved");
    return false;
}

// The tag's value, overlay first; on a miss the default is stored.
template <class T, class Read>
std::optional<T> get(std::string_view a, T def, Read read) {
    auto at = address(a);
    if (!at) return std::nullopt;
    for (const auto& file : {KvStore::overlayOf(at->file), at->file}) {
        kvfile::Loaded l = kvfile::load(file);
        auto it = l.object.find(at->tag);
        if (it == l.object.end()) continue;
        // The first file holding the tag decides: when read() rejects the overlay's value, the
        // store file is not tried.
        if (auto v = read(*it)) return v;
        engine::log::warn("kvstore: tag " + at->tag + " holds another type; the default is used");
        return def;
    }
    put(*at, Node(def));
    return def;
}

}  // namespace

std::optional<KvAddress> KvAddress::parse(std::string_view a) {
    // Where char is signed, bytes above 0x7f are negative; without the cast, non-ASCII UTF-8 text
    // would be refused as control characters.
    for (const char c : a)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    // Searching from the end lets a file name contain '?': "a?b.json?tag=x" gives file "a?b.json"
    // and tag "x".
    const size_t q = a.rfind('?');
    if (q == std::string_view::npos || q == 0) return std::nullopt;
    const std::string_view query = a.substr(q + 1);
    constexpr std::string_view kTag = "tag=";
    if (query.substr(0, kTag.size()) != kTag || query.size() == kTag.size()) return std::nullopt;
    KvAddress out;
    out.file = std::filesystem::path(std::string(a.substr(0, q)));
    if (!out.file.has_filename()) return std::nullopt;
    out.tag = std::string(query.substr(kTag.size()));
    return out;
}

std::filesystem::path KvStore::overlayOf(const std::filesystem::path& file) {
    return file.string() + ".local.json";
}

std::optional<std::string> KvStore::getString(std::string_view a, std::string_view def) {
    return get<std::string>(a, std::string(def), [](const Node& n) { return json::getString(n); });
}

std::optional<bool> KvStore::getBool(std::string_view a, bool def) {
    return get<bool>(a, def, [](const Node& n) { return json::getBool(n); });
}

std::optional<int64_t> KvStore::getInt64(std::string_view a, int64_t def) {
    return get<int64_t>(a, def, [](const Node& n) { return json::getInt64(n); });
}

bool KvStore::setString(std::string_view a, std::string_view value) {
    auto at = address(a);
    return at && put(*at, Node(std::string(value)));
}

bool KvStore::setBool(std::string_view a, bool value) {
    auto at = address(a);
    return at && put(*at, Node(value));
}

bool KvStore::setInt64(std::string_view a, int64_t value) {
    auto at = address(a);
    return at && put(*at, Node(value));
}

bool KvStore::copyPackaged(const std::filesystem::path& packaged, const std::filesystem::path& copy) {
    kvfile::Loaded from = kvfile::load(packaged);
    if (from.status == kvfile::Status::Corrupt) return false;  // load() has said why
    if (from.status != kvfile::Status::Ok) {
        engine::log::warn("kvstore: packaged store " + packaged.string() + " is missing");
        return false;
    }
    kvfile::Loaded to = kvfile::load(copy);
    bool added = false;
    for (auto it = from.object.begin(); it != from.object.end(); ++it) {
        if (to.object.contains(it.key())) continue;
        to.object[it.key()] = it.value();
        added = true;
    }
    // A missing copy is written even when the package holds no tags; an intact copy that gains
    // nothing is not rewritten.
    if (!added && to.status == kvfile::Status::Ok) return true;
    return kvfile::save(copy, to.object, to.status);
}

}  // namespace platform
