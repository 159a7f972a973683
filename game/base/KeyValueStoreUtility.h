#pragma once
// The thin layer over the key-value store that gives the database key and a few stored flags.
// Every value lives in the persistent copy of "Data.bytes", addressed "<file>?tag=<name>".
//
// The database key is never shipped: on the first run that finds no "DBKey" in the persistent
// store, a random key from the OS is generated and stored there (owner-only file), and from then
// on it is only ever read. Nothing here logs a key.
#include <string>
#include <string_view>

class KeyValueStoreUtility {
public:
    KeyValueStoreUtility() = delete;

    // The persistent data folder + "/Data.bytes".
    static std::string _dataPath();

    // The key the database is opened with; generated and stored on first use. Empty only when
    // the store cannot be written, in which case the database stays closed.
    static std::string GetDBKey();
    static std::string GetServerTimeKey();
    static std::string GetServerTimeIV();

    // The stored value under Key; on a miss Default is stored and returned.
    static bool Get(std::string_view Key, bool Default);
    static std::string GetStr(std::string_view Key, std::string_view Default);

    // The persistent data folder: the one set here (tests, tools), else the running App's.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};
