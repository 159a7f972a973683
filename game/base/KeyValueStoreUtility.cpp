#include "game/base/KeyValueStoreUtility.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "platform/kvstore/KvStore.h"

namespace {

std::string& DataFolder() {
    static std::string folder;
    return folder;
}


// 32 bytes from the OS as 64 hex digits; empty when the OS gives none.
std::string NewKey() {
    uint8_t bytes[32];
    size_t got = 0;
    while (got < sizeof bytes) {
        const ssize_t r = getrandom(bytes + got, sizeof bytes - got, 0);
        if (r < 0) {
            if (errno == EINTR) continue;
            return {};
        }
        got += static_cast<size_t>(r);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (uint8_t b : bytes) {
        key += kHex[b >> 4];
        key += kHex[b & 15];
    }
    return key;
}

std::string Address(std::string_view tag) {
    std::string a = KeyValueStoreUtility::_dataPath();
    a += "?tag=";
    a += tag;
    return a;
}

}  // namespace

std::string KeyValueStoreUtility::PersistentDataPath() {
    if (!DataFolder().empty()) return DataFolder();
    return engine::App::dataDir().string();
}

void KeyValueStoreUtility::SetPersistentDataPath(std::string path) { DataFolder() = std::move(path); }

std::string KeyValueStoreUtility::_dataPath() {
    const std::string folder = PersistentDataPath();
    return folder.empty() ? std::string() : folder + "/Data.bytes";  // no folder: no store, no key
}

std::string KeyValueStoreUtility::GetDBKey() {
    if (_dataPath().empty()) {
        engine::log::error("kvstore: no data folder for the database key");
        return {};
    }
    const std::string address = Address("DBKey");
    const std::string candidate = NewKey();
    if (candidate.empty()) {
        engine::log::error("kvstore: no random source for the database key");
        return {};
    }
    // The store writes the candidate only when it holds no key; an existing key is returned as
    // it is and never replaced.
    const std::optional<std::string> stored = platform::KvStore::getString(address, candidate);
    if (!stored) return {};
    if (!stored->empty() && *stored != candidate) return *stored;

    // A new key (or an empty placeholder that no database can have been keyed with): use it
    // only once it is known to be stored, or the database would be keyed with a lost key.
    if (stored->empty() && !platform::KvStore::setString(address, candidate)) return {};
    if (platform::KvStore::getString(address, "").value_or("") != candidate) {
        engine::log::error("kvstore: the database key could not be stored");
        return {};
    }
    engine::log::info("kvstore: generated a new database key");
    return candidate;
}

std::string KeyValueStoreUtility::GetServerTimeKey() { return GetStr("ServerTimeKey", ""); }

std::string KeyValueStoreUtility::GetServerTimeIV() { return GetStr("ServerTimeIV", ""); }

bool KeyValueStoreUtility::Get(std::string_view Key, bool Default) {
    if (_dataPath().empty()) return Default;
    return platform::KvStore::getBool(Address(Key), Default).value_or(Default);
}

std::string KeyValueStoreUtility::GetStr(std::string_view Key, std::string_view Default) {
    if (_dataPath().empty()) return std::string(Default);
    return platform::KvStore::getString(Address(Key), Default).value_or(std::string(Default));
}
