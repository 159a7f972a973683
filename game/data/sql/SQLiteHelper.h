#pragma once
// The only code that talks to SQLCipher. Every operation opens and keys the database file,
// runs its statements and closes the connection before it returns; no connection or
// transaction outlives the call, on any path. Failures come back as result codes and are
// logged (the key itself never is).
//
// The key is checked right after keying by reading sqlite_master: a wrong or missing key fails
// the operation at once, before any statement of the operation runs, and leaves the file
// untouched. Opening tries every raw key held by either copy of the key (KeyValueStoreUtility),
// then each copy's passphrase. When the two copies differ, the one whose passphrase derives the
// key that opened the file is the sound one, and the other is rewritten from it (one derivation
// or two, once per run); copies that agree cost nothing. The file is created owner-only (0600), and so is its
// journal. SQLCipher's key derivation runs at most once per run and file (see CipherKeyCache); the file stays
// a standard SQLCipher file that opens with the passphrase.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/KeyValueStoreUtility.h"
#include "game/base/Singleton.h"
#include "game/data/sql/CipherKeyCache.h"
#include "game/data/sql/DataTable.h"
#include "game/data/sql/QueryBuilder.h"

struct sqlite3;
struct sqlite3_stmt;

// The result-code names below are also macros of <sqlite3.h>; keep them out of the way here so
// this header reads the same whichever is included first.
#pragma push_macro("SQLITE_OK")
#pragma push_macro("SQLITE_ERROR")
#pragma push_macro("SQLITE_ROW")
#pragma push_macro("SQLITE_DONE")
#pragma push_macro("SQLITE_INTEGER")
#pragma push_macro("SQLITE_FLOAT")
#pragma push_macro("SQLITE_TEXT")
#pragma push_macro("SQLITE_BLOB")
#pragma push_macro("SQLITE_NULL")
#undef SQLITE_OK
#undef SQLITE_ERROR
#undef SQLITE_ROW
#undef SQLITE_DONE
#undef SQLITE_INTEGER
#undef SQLITE_FLOAT
#undef SQLITE_TEXT
#undef SQLITE_BLOB
#undef SQLITE_NULL

class SQLiteHelper : public Singleton<SQLiteHelper> {
public:
    struct Define {
        static constexpr std::string_view DB_NAME = KeyValueStoreUtility::DatabaseName;
        // The persistent data folder joined with DB_NAME.
        static std::string DatabasePath();

        static constexpr int SQLITE_OK = 0;
        static constexpr int SQLITE_ERROR = 1;
        static constexpr int SQLITE_INTERVAL = 2;
        static constexpr int SQLITE_ROW = 100;
        static constexpr int SQLITE_DONE = 101;
        static constexpr int SQLITE_INTEGER = 1;
        static constexpr int SQLITE_FLOAT = 2;
        static constexpr int SQLITE_TEXT = 3;
        static constexpr int SQLITE_BLOB = 4;
        static constexpr int SQLITE_NULL = 5;
    };

    enum class TableState {
        NOT_EXIST_TABLE = 0,
        EXIST_TABLE = 1,
        ERROR_PREPARE_SQL = 2,
        ERROR_EXECUTE_SQL = 3,
        ERROR_UNKNOWN = 4,
    };

    // One table to write whole: its column lists and its records as texts, column-major
    // (QueryBuilder::CreateDataList).
    struct TableWrite {
        std::string TableName;
        std::vector<std::string> AttrList;
        std::vector<std::string> NameList;
        std::vector<std::string> DefaultList;
        std::vector<std::vector<std::string>> DataList;
    };

    // The two codes the layer's callers test for, under names that do not collide with the
    // macros of <sqlite3.h> (the same values as Define's).
    static constexpr int kOk = 0;
    static constexpr int kError = 1;

    SQLiteHelper() = default;
    ~SQLiteHelper();
    SQLiteHelper(const SQLiteHelper&) = delete;
    SQLiteHelper& operator=(const SQLiteHelper&) = delete;

    // Creates the table, or adds the declared columns it lacks, matched by name wherever they
    // stand, all in one transaction (values kept; stored columns no longer declared stay).
    // SQLITE_OK, or an error code.
    int CreateTable(std::string_view tableName, const std::vector<std::string>& attrList,
                    const std::vector<std::string>& nameList, const std::vector<std::string>& defaultList);
    // True when an existing table was dropped.
    bool DropTable(std::string_view tableName);
    // Inserts row id 1 (every other column at its default) into an empty table.
    int InsertInitData(std::string_view tableName);
    // Every row; an empty table (no columns) when the read failed, with the code in resultCode.
    DataTable GetAllData(std::string_view tableName, int* resultCode = nullptr);
    DataTable GetDataById(std::string_view tableName, int64_t id);
    // Rows of the table; 0 when it cannot be counted.
    int64_t CountAllData(std::string_view tableName);
    int ExecDeleteAll(std::string_view tableName);

    // Writes every record with REPLACE, keyed by id, in one transaction: all or nothing.
    template <typename M>
    int InsertData(std::string_view tableName, const std::vector<std::string>& attrList,
                   const std::vector<std::string>& nameList, std::span<const M> records) {
        return InsertDataList(tableName, attrList, nameList, QueryBuilder::CreateDataList(records));
    }
    int InsertDataList(std::string_view tableName, const std::vector<std::string>& attrList,
                       const std::vector<std::string>& nameList,
                       const std::vector<std::vector<std::string>>& dataList);

    // Drops, re-creates and fills every table given, all in one transaction: either every table
    // holds its new rows or the file is as it was.
    int ReplaceTables(std::span<const TableWrite> tables);

    // Runs one statement inside BEGIN/COMMIT.
    int ExecuteWithTransaction(std::string_view query);
    // Runs one query and reads its rows.
    DataTable ExecuteQuery(std::string_view query, int* resultCode = nullptr);

    // Nothing stays open between operations; kept for callers that want to be explicit.
    void Close();

    // Why the last open failed, for the start-up to report.
    enum class OpenFailure {
        None,
        NoDataFolder,
        NoKey,         // no key to open with (KeyValueStoreUtility::LastKeyStatus says why)
        CannotCreate,  // the file cannot be created or opened
        NotAFile,      // something other than a regular file stands at its name
        NotOpened,     // no stored key opens the file, or it is damaged
    };
    OpenFailure LastOpenFailure() const { return lastOpen_; }

    // Key derivations run so far this process (at most one per database file and key).
    int KeyDerivations() const { return keys_.Derivations(); }

    // Called with the text of every statement just before it runs (debugging, tests).
    void SetTraceHook(std::function<void(std::string_view)> hook) { trace_ = std::move(hook); }

private:
    class Statement;
    class Session;

    int Open();
    OpenFailure PrepareFile(const std::string& path);
    bool OpenWithCopies(const std::string& path, const std::array<KeyValueStoreUtility::DBKeyCopy, 2>& copies,
                        std::string& keyText, std::string& passphrase);
    void SettleKeyCopies(const std::string& path,
                         const std::array<KeyValueStoreUtility::DBKeyCopy, 2>& copies,
                         const std::string& keyText, std::string passphrase);
    bool TryKey(const std::string& path, const std::string& keyText);
    void CloseConnection();
    bool KeyAndCheck(const std::string& keyText);
    int Prepare(std::string_view query, Statement& out);
    int ExecuteSQL(Statement& statement);
    int Exec(std::string_view query);
    TableState IsExistTable(std::string_view tableName);
    int IsLackingForColumns(std::string_view tableName, const std::vector<std::string>& nameList,
                            const std::vector<std::string>& declList);
    int AlterTable(std::string_view tableName, const std::vector<std::string>& nameList,
                   const std::vector<std::string>& declList, const std::vector<size_t>& missing);
    int CreateOrUpgrade(std::string_view tableName, const std::vector<std::string>& attrList,
                        const std::vector<std::string>& nameList,
                        const std::vector<std::string>& defaultList);
    int TransactionStart();
    int TransactionCommit();
    void TransactionRollBack();
    int WriteRows(std::string_view tableName, const std::vector<std::string>& attrList,
                  const std::vector<std::string>& nameList,
                  const std::vector<std::vector<std::string>>& dataList);
    int ParameterBinding(Statement& statement, const std::vector<std::string>& attrList,
                         const std::vector<std::vector<std::string>>& dataList);
    DataTable CreateDataTable(Statement& statement, int& resultCode);
    static std::string GetColumnName(Statement& statement, int index);
    void LogFailure(std::string_view what, std::string_view table, int code);

    sqlite3* DatabasePtr = nullptr;
    CipherKeyCache keys_;
    std::string settledPath_, settledKey_;  // the key copies already settled for this file and key
    OpenFailure lastOpen_ = OpenFailure::None;
    std::function<void(std::string_view)> trace_;
};

#pragma pop_macro("SQLITE_NULL")
#pragma pop_macro("SQLITE_BLOB")
#pragma pop_macro("SQLITE_TEXT")
#pragma pop_macro("SQLITE_FLOAT")
#pragma pop_macro("SQLITE_INTEGER")
#pragma pop_macro("SQLITE_DONE")
#pragma pop_macro("SQLITE_ROW")
#pragma pop_macro("SQLITE_ERROR")
#pragma pop_macro("SQLITE_OK")
