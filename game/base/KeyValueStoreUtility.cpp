#include "game/base/KeyValueStoreUtility.h"

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "platform/kvstore/JsonObjectFile.h"
#include "platform/kvstore/KvStore.h"

namespace {

std::string& DataFolder() {
    static std::string folder;
    return folder;
}

// 32 bytes from the OS as 64 hex digits; empty when the OS gives none.
std::string NewKey() {
    uint8_t bytes[32];
    if (!engine::Random::osBytes(bytes)) return {};
    return engine::text::hex(bytes);
}

std::string Address(std::string_view tag) {
    std::string a = KeyValueStoreUtility::_dataPath();
    a += "?tag=";
    a += tag;
    return a;
}

constexpr const char* kKeyTag = "DBKey";
constexpr const char* kRawTag = "DBRawKey";

KeyValueStoreUtility::KeyStatus& Status() {
    static KeyValueStoreUtility::KeyStatus status = KeyValueStoreUtility::KeyStatus::Ok;
    return status;
}

// What one place holds.
struct Place {
    platform::kvfile::Status status = platform::kvfile::Status::Missing;
    std::string key;
    std::string raw;
};

std::string Text(const nlohmann::json& object, const char* tag) {
    auto it = object.find(tag);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

Place Read(const std::filesystem::path& file) {
    platform::kvfile::Loaded l = platform::kvfile::load(file);
    Place p;
    p.status = l.status;
    p.key = Text(l.object, kKeyTag);
    p.raw = Text(l.object, kRawTag);
    return p;
}

// The store's place: its overlay, or (for a key that came with the packaged file) the file.
Place ReadStore() {
    Place p = Read(platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()));
    if (p.key.empty()) {
        const Place packaged = Read(KeyValueStoreUtility::_dataPath());
        p.key = packaged.key;
        p.raw = packaged.raw;
    }
    return p;
}

// Writes key and raw key together, in one atomic replace of the file; other tags are kept.
bool Write(const std::filesystem::path& file, std::string_view key, std::string_view raw) {
    platform::kvfile::Loaded l = platform::kvfile::load(file);
    l.object[kKeyTag] = std::string(key);
    if (raw.empty())
        l.object.erase(kRawTag);
    else
        l.object[kRawTag] = std::string(raw);
    return platform::kvfile::save(file, l.object, l.status);
}

bool WriteBoth(std::string_view key, std::string_view raw) {
    const bool store = Write(platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()), key, raw);
    const bool second = Write(KeyValueStoreUtility::KeyFilePath(), key, raw);
    return store && second;
}

void Erase(const std::filesystem::path& file) {
    platform::kvfile::Loaded l = platform::kvfile::load(file);
    if (l.status != platform::kvfile::Status::Ok || !l.object.contains(kKeyTag)) return;
    l.object.erase(kKeyTag);
    l.object.erase(kRawTag);
    platform::kvfile::save(file, l.object, l.status);
}

// An empty file holds no data yet (it may be one the database layer created before keying it).
bool HoldsData(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size > 0);
}

}  // namespace

std::string KeyValueStoreUtility::PersistentDataPath() {
    if (!DataFolder().empty()) return DataFolder();
    return engine::App::dataDir().string();
}

void KeyValueStoreUtility::SetPersistentDataPath(std::string path) {
    DataFolder() = std::move(path);
}

std::string KeyValueStoreUtility::_dataPath() {
    const std::string folder = PersistentDataPath();
    return folder.empty() ? std::string() : folder + "/Data.bytes";  // no folder: no store, no key
}

std::string KeyValueStoreUtility::KeyFilePath() {
    const std::string folder = PersistentDataPath();
    return folder.empty() ? std::string() : folder + "/Data.bytes.key.json";
}

std::string KeyValueStoreUtility::DatabasePath() {
    const std::string folder = PersistentDataPath();
    return folder.empty() ? std::string() : folder + "/" + std::string(DatabaseName);
}

KeyValueStoreUtility::KeyStatus KeyValueStoreUtility::LastKeyStatus() {
    return Status();
}

std::string KeyValueStoreUtility::GetDBKey() {
    if (_dataPath().empty()) {
        engine::log::error("kvstore: no data folder for the database key");
        Status() = KeyStatus::NoDataFolder;
        return {};
    }
    Status() = KeyStatus::Ok;
    const Place store = ReadStore();
    const Place second = Read(KeyFilePath());
    if (!store.key.empty() && !second.key.empty())
        return store.key;  // a difference: the database layer settles it
    if (!store.key.empty() || !second.key.empty()) {
        // One place lost the key: write it back from the other (a damaged file is set aside first).
        const Place& from = store.key.empty() ? second : store;
        const bool ok = store.key.empty()
                            ? Write(platform::KvStore::overlayOf(_dataPath()), from.key, from.raw)
                            : Write(KeyFilePath(), from.key, from.raw);
        engine::log::warn(std::string("kvstore: the database key was missing from ") +
                          (store.key.empty() ? "the key-value store" : KeyFilePath()) +
                          (ok ? "; restored from the other copy" : "; it could not be restored there"));
        return from.key;
    }
    if (HoldsData(DatabasePath())) {
        // A new key would never open it, and the player's data is in it: keep it closed.
        engine::log::error("kvstore: no stored key is left for the database " + DatabasePath());
        Status() = KeyStatus::NoKeyForDatabase;
        return {};
    }
    const std::string candidate = NewKey();
    if (candidate.empty()) {
        engine::log::error("kvstore: no random source for the database key");
        Status() = KeyStatus::NoRandomSource;
        return {};
    }
    // Use a new key only once it is known to be stored in both places, or the database would be
    // keyed with a key that can be lost.
    if (!WriteBoth(candidate, {}) || ReadStore().key != candidate || Read(KeyFilePath()).key != candidate) {
        // Half stored is not stored: a later run would take the one copy and key a new file
        // with a key that has no second copy.
        Erase(platform::KvStore::overlayOf(_dataPath()));
        Erase(KeyFilePath());
        engine::log::error("kvstore: the database key could not be stored in " + PersistentDataPath());
        Status() = KeyStatus::CannotStore;
        return {};
    }
    engine::log::info("kvstore: generated a new database key");
    return candidate;
}

bool KeyValueStoreUtility::AdoptDBKey(std::string_view key) {
    if (_dataPath().empty() || key.empty()) return false;
    return WriteBoth(key, {});
}

std::array<KeyValueStoreUtility::DBKeyCopy, 2> KeyValueStoreUtility::DBKeyCopies() {
    if (_dataPath().empty()) return {};
    const Place store = ReadStore();
    const Place second = Read(KeyFilePath());
    return {DBKeyCopy{store.key, store.raw}, DBKeyCopy{second.key, second.raw}};
}

std::string KeyValueStoreUtility::DBKeyCopyFile(size_t index) {
    if (_dataPath().empty()) return {};
    return index == 0 ? platform::KvStore::overlayOf(_dataPath()).string() : KeyFilePath();
}

bool KeyValueStoreUtility::StoreDBKeyCopy(size_t index, const DBKeyCopy& copy) {
    if (_dataPath().empty() || index > 1 || copy.Key.empty()) return false;
    return Write(DBKeyCopyFile(index), copy.Key, copy.RawKey);
}

std::string KeyValueStoreUtility::GetServerTimeKey() {
    return GetStr("ServerTimeKey", "");
}

std::string KeyValueStoreUtility::GetServerTimeIV() {
    return GetStr("ServerTimeIV", "");
}

bool KeyValueStoreUtility::Get(std::string_view Key, bool Default) {
    if (_dataPath().empty()) return Default;
    return platform::KvStore::getBool(Address(Key), Default).value_or(Default);
}

std::string KeyValueStoreUtility::GetStr(std::string_view Key, std::string_view Default) {
    if (_dataPath().empty()) return std::string(Default);
    return platform::KvStore::getString(Address(Key), Default).value_or(std::string(Default));
}
