#pragma once
// The thin layer over the key-value store that gives the database key and a few stored flags.
// Every value lives in the persistent copy of "Data.bytes", addressed "<file>?tag=<name>".
//
// The database key is never shipped and never silently replaced. It is kept in two owner-only
// places, each written atomically: the store's overlay (tag "DBKey") and a second file,
// "Data.bytes.key.json". When one is damaged or lacks the key, the key is taken from the other and
// the damaged one rewritten (a damaged file is kept aside under a name of its own). A new random
// key is made only when neither holds one and no database file exists yet; with a database file
// and no key, no key is handed out, and the database stays closed and untouched.
//
// Beside the key, both places keep the raw key derived from it for the database file's salt
// ("DBRawKey"), so that a later run keys the file without deriving again. The database layer
// compares the two copies at every start and rewrites one that does not fit the database from
// the one that does (SQLiteHelper). Nothing here logs a key.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

class KeyValueStoreUtility {
public:
    KeyValueStoreUtility() = delete;

    enum class KeyStatus {
        Ok,
        NoDataFolder,      // no persistent data folder: nothing can be stored
        NoKeyForDatabase,  // a database file exists and no stored key is left for it
        CannotStore,       // a new key could not be stored in both places
        NoRandomSource,    // the OS gave no random bytes for a new key
    };

    // The file name of the database in the persistent data folder.
    static constexpr std::string_view DatabaseName = "tmp.png";

    // The persistent data folder + "/Data.bytes".
    static std::string _dataPath();
    // The persistent data folder + "/Data.bytes.key.json": the second place of the key.
    static std::string KeyFilePath();
    // The persistent data folder + "/" + DatabaseName.
    static std::string DatabasePath();

    // The key the database is opened with; made and stored on first use (see above). Empty when
    // there is none to hand out; LastKeyStatus() says why.
    static std::string GetDBKey();
    static KeyStatus LastKeyStatus();
    // Stores key in both places (with no raw key); true when both hold it.
    static bool AdoptDBKey(std::string_view key);

    // One place's copy of the key: the passphrase and the raw key kept beside it (either may be
    // empty: a copy that is missing or unreadable holds neither).
    struct DBKeyCopy {
        std::string Key;
        std::string RawKey;
        bool operator==(const DBKeyCopy&) const = default;
    };
    // Both copies: the store's (index 0), then the key file's (index 1).
    static std::array<DBKeyCopy, 2> DBKeyCopies();
    // Replaces the copy at index with `copy`; true when that place holds it.
    static bool StoreDBKeyCopy(size_t index, const DBKeyCopy& copy);
    // The file that holds the copy at index.
    static std::string DBKeyCopyFile(size_t index);

    static std::string GetServerTimeKey();
    static std::string GetServerTimeIV();

    // The stored value under Key; on a miss Default is stored and returned.
    static bool Get(std::string_view Key, bool Default);
    static std::string GetStr(std::string_view Key, std::string_view Default);

    // The persistent data folder: the one set here (tests, tools), else the running App's.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(std::string path);
};
