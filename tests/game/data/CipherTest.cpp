// The database file is encrypted with a key that lives only in the persistent key-value store;
// a wrong or lost key fails cleanly; the key derivation is paid once per run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "DataDir.h"
#include "engine/core/Resources.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/data/model/DBModel.h"
#include "platform/kvstore/KvStore.h"

namespace {

constexpr int kOk = SQLiteHelper::kOk;

class Cipher : public DataDirTest {
protected:
    SQLiteHelper& db = SQLiteHelper::I();
    const std::vector<std::string> attrs{"INTEGER PRIMARY KEY NOT NULL", "TEXT NOT NULL"};
    const std::vector<std::string> names{"id", "note"};
    const std::vector<std::string> defaults{"1", "''"};

    void MakeDatabase() {
        ASSERT_EQ(db.CreateTable("notes", attrs, names, defaults), kOk);
        ASSERT_EQ(db.InsertDataList("notes", attrs, names, {{"1", "2"}, {"first", "second"}}), kOk);
    }
    std::string KeyAddress() const { return KeyValueStoreUtility::_dataPath() + "?tag=DBKey"; }
};

bool HaveProgram(const char* path) { return access(path, X_OK) == 0; }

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

    ASSERT_TRUE(platform::KvStore::setString(KeyAddress(), "not-the-key"));
    int rc = kOk;
    EXPECT_TRUE(db.GetAllData("notes", &rc).Rows.empty());
    EXPECT_NE(rc, kOk);
    EXPECT_NE(db.CreateTable("other", attrs, names, defaults), kOk);
    EXPECT_NE(db.InsertDataList("notes", attrs, names, {{"3"}, {"third"}}), kOk);
    EXPECT_NE(db.InsertInitData("notes"), kOk);
    EXPECT_FALSE(db.DropTable("notes"));
    EXPECT_EQ(ReadFile(DbPath()), before);

    ASSERT_TRUE(platform::KvStore::setString(KeyAddress(), good));
    EXPECT_EQ(db.GetAllData("notes").Rows.size(), 2u);
}

TEST_F(Cipher, LostKeyStoreGivesANewKeyThatOpensNothing) {
    MakeDatabase();
    const std::string first = KeyValueStoreUtility::GetDBKey();
    const std::string before = ReadFile(DbPath());
    std::filesystem::remove(platform::KvStore::overlayOf(KeyValueStoreUtility::_dataPath()));
    std::filesystem::remove(KeyValueStoreUtility::_dataPath());

    int rc = kOk;
    EXPECT_TRUE(db.GetAllData("notes", &rc).Rows.empty());
    EXPECT_NE(rc, kOk);
    EXPECT_NE(KeyValueStoreUtility::GetDBKey(), first);
    EXPECT_EQ(ReadFile(DbPath()), before);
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
