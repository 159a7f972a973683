// The database file is encrypted with a key that lives only in the persistent key-value store;
// a wrong or lost key fails cleanly; the key derivation is paid once per run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "DataDir.h"
#include "engine/core/Resources.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "game/data/sql/CipherKeyCache.h"
#include "platform/kvstore/KvStore.h"

namespace {

constexpr int kOk = SQLiteHelper::kOk;

class Cipher : public DataDirTest {
protected:
    SQLiteHelper& db = SQLiteHelper::I();
    const std::vector<std::string> attrs{"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"};
    const std::vector<std::string> names{"id", "note"};
    const std::vector<std::string> defaults{"1", "''"};

    void MakeDatabase() { MakeDatabaseWith(db); }
    void MakeDatabaseWith(SQLiteHelper& helper) {
        ASSERT_EQ(helper.CreateTable("notes", attrs, names, defaults), kOk);
        ASSERT_EQ(helper.InsertDataList("notes", attrs, names, {{"1", "2"}, {"first", "second"}}), kOk);
    }
    std::string KeyAddress() const { return KeyValueStoreUtility::_dataPath() + "?tag=DBKey"; }
};

bool HaveProgram(const char* path) {
    return access(path, X_OK) == 0;
}

}  // namespace

TEST_F(Cipher, FileIsEncryptedAndOpensWithThePassphrase) {
    // The generated key, and a stored key with non-ASCII letters (keyed by its UTF-8 bytes).
    for (const std::string stored : {"", "pässwörd-日本"}) {
        SCOPED_TRACE(stored);
        const std::filesystem::path folder = dir_ / (stored.empty() ? "generated" : "utf8");
        std::filesystem::create_directories(folder);
        KeyValueStoreUtility::SetPersistentDataPath(folder.string());
        if (!stored.empty()) {
            ASSERT_TRUE(platform::KvStore::setString(KeyAddress(), stored));
        }
        MakeDatabase();
        const std::string key = KeyValueStoreUtility::GetDBKey();
        if (!stored.empty()) {
            EXPECT_EQ(key, stored);
        }

        const std::string bytes = ReadFile(DbPath());
        ASSERT_GE(bytes.size(), 16u);
        EXPECT_NE(bytes.substr(0, 16), std::string("SQLite format 3\0", 16));
        EXPECT_EQ(bytes.find("second"), std::string::npos);

        // No key: SQLCipher reads it as plain SQLite would, and fails.
        EXPECT_EQ(RawDb(DbPath(), "").Scalar("SELECT count(*) FROM sqlite_master;"), "");
        // The key as a passphrase: a standard SQLCipher file, although it was keyed with the raw form.
        EXPECT_EQ(RawDb(DbPath(), key).Scalar("SELECT group_concat(note) FROM notes;"), "first,second");

        if (HaveProgram("/usr/bin/sqlite3")) {
            const std::string cmd =
                "/usr/bin/sqlite3 '" + DbPath() + "' 'SELECT count(*) FROM sqlite_master;' >/dev/null 2>&1";
            EXPECT_NE(std::system(cmd.c_str()), 0);
        }
        if (HaveProgram("/usr/bin/sqlcipher")) {
            const std::string script = (folder / "open.sql").string();
            std::ofstream(script) << "PRAGMA key='" << key << "';\nSELECT count(*) FROM notes;\n";
            const std::string cmd = "/usr/bin/sqlcipher '" + DbPath() + "' < '" + script + "' 2>&1";
            FILE* p = popen(cmd.c_str(), "r");
            ASSERT_NE(p, nullptr);
            char buf[64] = {};
            const size_t n = fread(buf, 1, sizeof buf - 1, p);
            EXPECT_EQ(pclose(p), 0);
            EXPECT_EQ(std::string(buf, n), "2\n");
        }
    }
}

TEST_F(Cipher, AnotherKeyFailsEveryOperationAndLeavesTheFile) {
    MakeDatabase();
    const std::string good = KeyValueStoreUtility::GetDBKey();
    const std::string before = ReadFile(DbPath());

    ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey("not-the-key"));
    std::vector<std::string> statements;
    db.SetTraceHook([&](std::string_view q) { statements.emplace_back(q); });
    int rc = kOk;
    EXPECT_TRUE(db.GetAllData("notes", &rc).Rows.empty());
    EXPECT_NE(rc, kOk);
    EXPECT_NE(db.CreateTable("other", attrs, names, defaults), kOk);
    EXPECT_NE(db.InsertDataList("notes", attrs, names, {{"3"}, {"third"}}), kOk);
    EXPECT_NE(db.InsertInitData("notes"), kOk);
    EXPECT_FALSE(db.DropTable("notes"));
    EXPECT_EQ(db.CountAllData("notes"), 0);
    EXPECT_EQ(db.ExecuteWithTransaction("DELETE FROM notes;"), SQLITE_NOTADB);
    EXPECT_EQ(db.LastOpenFailure(), SQLiteHelper::OpenFailure::NotOpened);
    // A wrong key is found before any statement of an operation reaches the file.
    EXPECT_TRUE(statements.empty()) << statements.front();
    db.SetTraceHook({});
    EXPECT_EQ(ReadFile(DbPath()), before);

    ASSERT_TRUE(KeyValueStoreUtility::AdoptDBKey(good));
    EXPECT_EQ(db.GetAllData("notes").Rows.size(), 2u);
}

// The key is kept in two places; either one damaged (stray bytes appended, cut short) or lost,
// the other gives it back and the damaged one is rewritten. Never a new key for an existing file.
TEST_F(Cipher, ADamagedOrLostKeyCopyIsRecoveredFromTheOther) {
    MakeDatabase();
    const std::string key = KeyValueStoreUtility::GetDBKey();
    const std::string overlay = platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()).string();
    const std::string second = KeyValueStoreUtility::KeyFilePath();
    struct Case {
        const char* what;
        std::string file;
        std::function<void(const std::string&)> damage;
    };
    auto strayBytes = [](const std::string& f) {
        std::ofstream(f, std::ios::app | std::ios::binary) << "\x01\x02";
    };
    auto truncated = [](const std::string& f) {
        std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
    };
    auto removed = [](const std::string& f) { std::filesystem::remove(f); };
    const Case cases[] = {
        {"store with stray bytes", overlay, strayBytes},
        {"store cut short", overlay, truncated},
        {"store removed", overlay, removed},
        {"second copy with stray bytes", second, strayBytes},
        {"second copy cut short", second, truncated},
        {"second copy removed", second, removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage(c.file);
        SQLiteHelper fresh;  // a new run
        int rc = 1;
        EXPECT_EQ(fresh.GetAllData("notes", &rc).Rows.size(), 2u);
        EXPECT_EQ(rc, kOk);
        EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), key);
        const auto copies = KeyValueStoreUtility::DBKeyCopies();  // both copies hold it again
        EXPECT_TRUE(copies[0] == copies[1]);
        EXPECT_EQ(copies[1].Key, key);
    }
    // Each damaged copy was kept, under a name of its own.
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        if (e.path().string().find(".corrupt") != std::string::npos) ++kept;
    EXPECT_EQ(kept, 4);
}

TEST_F(Cipher, BothKeyCopiesLostGivesNoKeyAndLeavesTheFile) {
    MakeDatabase();
    const std::string before = ReadFile(DbPath());
    std::filesystem::remove(platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()));
    std::ofstream(KeyValueStoreUtility::KeyFilePath()) << "{\"DBKey\": \"cut";

    SQLiteHelper fresh;
    int rc = kOk;
    EXPECT_TRUE(fresh.GetAllData("notes", &rc).Rows.empty());
    EXPECT_NE(rc, kOk);
    EXPECT_EQ(fresh.LastOpenFailure(), SQLiteHelper::OpenFailure::NoKey);
    EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), "");
    EXPECT_EQ(KeyValueStoreUtility::LastKeyStatus(), KeyValueStoreUtility::KeyStatus::NoKeyForDatabase);
    EXPECT_EQ(ReadFile(DbPath()), before);
}

// A store that cannot be written hands out no key: a database keyed with it would be lost.
TEST_F(Cipher, AStoreThatCannotBeWrittenHandsOutNoKey) {
    std::filesystem::create_directory(platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()));
    EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), "");
    EXPECT_EQ(KeyValueStoreUtility::LastKeyStatus(), KeyValueStoreUtility::KeyStatus::CannotStore);
    EXPECT_NE(db.CreateTable("notes", attrs, names, defaults), kOk);
    EXPECT_FALSE(std::filesystem::exists(DbPath()));
}

// The database file and its journal are owner-only, whatever the umask.
TEST_F(Cipher, DatabaseFileAndJournalAreOwnerOnly) {
    const mode_t oldMask = umask(022);
    mode_t journalMode = 0;
    db.SetTraceHook([&](std::string_view q) {
        struct stat st {};
        if (q == "COMMIT;" && stat((DbPath() + "-journal").c_str(), &st) == 0)
            journalMode = st.st_mode & 0777;
    });
    MakeDatabase();
    db.SetTraceHook({});
    umask(oldMask);
    struct stat st {};
    ASSERT_EQ(stat(DbPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(journalMode, 0600u);
}

// A later run keys the file with the raw key kept beside the key: no derivation. A kept raw key
// that does not fit the file's salt is not used.
TEST_F(Cipher, AWarmRunDerivesNoKey) {
    MakeDatabase();
    const std::string key = KeyValueStoreUtility::GetDBKey();
    {
        SQLiteHelper warm;
        EXPECT_EQ(warm.GetAllData("notes").Rows.size(), 2u);
        EXPECT_EQ(warm.KeyDerivations(), 0);
    }
    // The same key over another file (another salt): the kept raw key does not fit it.
    auto raw = [&] {
        const auto copies = KeyValueStoreUtility::DBKeyCopies();
        EXPECT_TRUE(copies[0] == copies[1]);
        EXPECT_EQ(copies[0].Key, key);
        return copies[0].RawKey;
    };
    const std::string rawBefore = raw();
    ASSERT_FALSE(rawBefore.empty());
    std::filesystem::remove(DbPath());
    {
        SQLiteHelper other;
        MakeDatabaseWith(other);
        EXPECT_EQ(other.GetAllData("notes").Rows.size(), 2u);
        EXPECT_EQ(other.KeyDerivations(), 1);
    }
    EXPECT_NE(raw(), rawBefore);
    // A damaged raw key of the right salt is found out and derived again.
    std::string damaged = raw();
    damaged[2] = damaged[2] == '0' ? '1' : '0';
    for (size_t i : {0, 1}) ASSERT_TRUE(KeyValueStoreUtility::StoreDBKeyCopy(i, {key, damaged}));
    {
        SQLiteHelper repaired;
        EXPECT_EQ(repaired.GetAllData("notes").Rows.size(), 2u);
        EXPECT_EQ(repaired.KeyDerivations(), 1);
    }
    EXPECT_EQ(RawDb(DbPath(), key).Scalar("SELECT group_concat(note) FROM notes;"), "first,second");
}

TEST_F(Cipher, KeyIsGeneratedOnceStoredPrivatelyAndNeverReplaced) {
    const std::string key = KeyValueStoreUtility::GetDBKey();
    ASSERT_EQ(key.size(), 64u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), key);

    struct stat st {};
    const std::string overlay = platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()).string();
    ASSERT_EQ(stat(overlay.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The per-run copy of a packaged file brings its tags but keeps the stored key.
    const std::filesystem::path assets = dir_ / "assets";
    std::filesystem::create_directories(assets / "Data");
    std::ofstream(assets / "Data" / "Data.bytes") << R"({"DBKey":"shipped","ServerTimeKey":"stk"})";
    engine::Resources::setAssetsDir(assets);
    DBModel model;
    EXPECT_TRUE(model.CopyDataFileNow());
    EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), key);
    EXPECT_EQ(KeyValueStoreUtility::GetServerTimeKey(), "stk");
    EXPECT_TRUE(model.CopyDataFileNow());
    EXPECT_EQ(KeyValueStoreUtility::GetDBKey(), key);
    engine::Resources::setAssetsDir({});

    // The flags of the same file: a miss stores the default.
    EXPECT_TRUE(KeyValueStoreUtility::Get("isManualDateTime", true));
    EXPECT_TRUE(KeyValueStoreUtility::Get("isManualDateTime", false));
}

TEST_F(Cipher, DerivationIsPaidOncePerFile) {
    const int before = db.KeyDerivations();
    MakeDatabase();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(db.GetAllData("notes").Rows.size(), 2u);
        EXPECT_EQ(db.CreateTable("notes", attrs, names, defaults), kOk);
    }
    EXPECT_LE(db.KeyDerivations() - before, 1);

    // A second data folder is another file with its own salt: one more derivation.
    const std::filesystem::path second = dir_ / "second";
    std::filesystem::create_directories(second);
    KeyValueStoreUtility::SetPersistentDataPath(second.string());
    MakeDatabase();
    EXPECT_EQ(db.GetAllData("notes").Rows.size(), 2u);
    EXPECT_LE(db.KeyDerivations() - before, 2);
}

// The two copies of the key are compared at every start. One that does not fit the database (a
// passphrase that does not derive the raw key that opens it, or a raw key that does not open it)
// is rewritten from the one that does, so a later fault of the sound copy cannot restore the
// damaged one over it; and every raw key held is tried before the start gives up.
class KeyCopies : public Cipher {
protected:
    using Copy = KeyValueStoreUtility::DBKeyCopy;

    void SetUp() override {
        Cipher::SetUp();
        MakeDatabase();
        const auto copies = KeyValueStoreUtility::DBKeyCopies();
        ASSERT_TRUE(copies[0] == copies[1]);
        ASSERT_TRUE(CipherKeyCache::IsRawKey(copies[0].RawKey));
        sound_ = copies[0];
    }
    // The text with its first hexadecimal digit after `from` changed.
    static std::string OneDigitOff(std::string text, size_t from = 0) {
        const size_t at = text.find_first_of("0123456789abcdef", from);
        text[at] = text[at] == '0' ? '1' : '0';
        return text;
    }
    static void Store(size_t index, const Copy& copy) {
        ASSERT_TRUE(KeyValueStoreUtility::StoreDBKeyCopy(index, copy));
    }
    // A new run reads the table; the number of key derivations it took.
    int ReadInNewRun() {
        SQLiteHelper run;
        int rc = 1;
        EXPECT_EQ(run.GetAllData("notes", &rc).Rows.size(), 2u);
        EXPECT_EQ(rc, kOk);
        return run.KeyDerivations();
    }
    void ExpectBothHold(const Copy& expected) {
        const auto copies = KeyValueStoreUtility::DBKeyCopies();
        for (size_t i : {0, 1}) {
            SCOPED_TRACE(KeyValueStoreUtility::DBKeyCopyFile(i));
            EXPECT_TRUE(copies[i].Key == expected.Key) << "passphrase differs";
            EXPECT_TRUE(copies[i].RawKey == expected.RawKey) << "raw key differs";
        }
    }

    Copy sound_;
};

TEST_F(KeyCopies, ACopyThatDoesNotFitTheDatabaseIsRewrittenFromTheOther) {
    const Copy wrongKey{OneDigitOff(sound_.Key), sound_.RawKey};
    const Copy wrongRaw{sound_.Key, OneDigitOff(sound_.RawKey, 2)};
    const Copy noRaw{sound_.Key, ""};
    const struct {
        const char* what;
        Copy store, keyFile;
    } cases[] = {
        {"the store's passphrase one digit off", wrongKey, sound_},
        {"the key file's passphrase one digit off", sound_, wrongKey},
        {"the store's raw key one digit off", wrongRaw, sound_},
        {"the key file's raw key one digit off", sound_, wrongRaw},
        {"the store's raw key lost", noRaw, sound_},
        {"one copy's passphrase and the other's raw key off", wrongKey, wrongRaw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(0, c.store);
        Store(1, c.keyFile);
        EXPECT_LE(ReadInNewRun(), 2);
        ExpectBothHold(sound_);
        // Settled copies agree, and the next start derives nothing.
        EXPECT_EQ(ReadInNewRun(), 0);
    }
}

// A passphrase one digit off, then the loss of the sound copy, then a damaged raw key: each fault
// is met by a start, and the passphrase that opens the file survives them all.
TEST_F(KeyCopies, FaultsOneAfterAnotherNeverSpreadAWrongPassphrase) {
    const std::string overlay = KeyValueStoreUtility::DBKeyCopyFile(0);
    Store(1, {OneDigitOff(sound_.Key), sound_.RawKey});
    ReadInNewRun();
    std::filesystem::remove(overlay);
    ReadInNewRun();
    Store(0, {sound_.Key, OneDigitOff(sound_.RawKey, 2)});
    ReadInNewRun();
    ExpectBothHold(sound_);
    EXPECT_EQ(RawDb(DbPath(), sound_.Key).Scalar("SELECT group_concat(note) FROM notes;"), "first,second");
}

// When no passphrase held derives the key that opens the file, the raw key that does still opens
// it, and it is kept in both copies rather than lost with the other.
TEST_F(KeyCopies, EveryRawKeyHeldIsTriedAndTheOneThatOpensIsKept) {
    const std::string wrong = OneDigitOff(sound_.Key);
    Store(0, {wrong, OneDigitOff(sound_.RawKey, 2)});
    Store(1, {wrong, sound_.RawKey});
    ReadInNewRun();
    ExpectBothHold({wrong, sound_.RawKey});
    EXPECT_EQ(ReadInNewRun(), 0);
}
