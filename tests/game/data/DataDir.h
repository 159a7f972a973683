#pragma once
// A fresh data folder per test: the database file and the key-value store live there, and it is
// removed afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <span>
#include <string>

#include "game/base/KeyValueStoreUtility.h"
#include "game/data/sql/SQLiteHelper.h"
#include "support/TempDir.h"

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyValueStoreUtility::SetPersistentDataPath(dir_.string());
        SQLiteHelper::I().SetTraceHook({});
    }
    void TearDown() override { SQLiteHelper::I().SetTraceHook({}); }

    const testsupport::TempDir tmp_{"voltkin-data"};
    const std::filesystem::path& dir_ = tmp_.path;
    std::string DbPath() const { return SQLiteHelper::Define::DatabasePath(); }
    static std::string ReadFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};

// A connection of our own to the database file, keyed with `key` as SQLCipher's users would.
struct RawDb {
    sqlite3* db = nullptr;
    RawDb(const std::string& path, const std::string& key) {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (db && !key.empty()) sqlite3_key(db, key.data(), static_cast<int>(key.size()));
    }
    ~RawDb() { sqlite3_close_v2(db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    int Exec(const std::string& sql) { return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr); }
    // The first column of the first row as text; "" when the query fails.
    std::string Scalar(const std::string& sql) {
        std::string out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            out = t ? reinterpret_cast<const char*>(t) : "NULL";
        }
        sqlite3_finalize(st);
        return out;
    }
};

// Records print as their column texts in test failures.
template <typename T>
requires requires {
    T::Columns;
}
void PrintTo(const T& record, std::ostream* os) {
    const auto texts = QueryBuilder::CreateDataList(std::span<const T>(&record, 1));
    for (size_t i = 0; i < texts.size(); ++i)
        *os << (i ? ", " : "{") << T::Columns[i].Name << "=" << texts[i][0];
    *os << "}";
}
