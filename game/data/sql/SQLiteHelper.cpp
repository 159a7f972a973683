#include "game/data/sql/SQLiteHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "game/base/KeyValueStoreUtility.h"

namespace {

// Reading the schema makes SQLCipher decrypt the start of the file, so this query fails under a
// wrong key. The count itself is not used.
constexpr const char* kKeyCheck = "SELECT count(*) FROM sqlite_master;";

// The whole text has to be a number: "12a" stops at the letter, so ptr differs from end and the
// result is false. A leading space or plus sign fails too, and 9223372036854775808 is out of range
// for int64_t. On failure out keeps its earlier value.
bool ParseInt64(const std::string& s, int64_t& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// Same whole-text rule as ParseInt64. from_chars ignores the locale, so "1.5" parses everywhere
// and "1,5" is refused at the comma.
bool ParseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out, std::chars_format::general);
    return !s.empty() && ec == std::errc() && ptr == end;
}

// Joins two views through a string, because std::string has no operator+ for string_view in the
// C++ standards this code can count on.
std::string Str(std::string_view a, std::string_view b) {
    std::string s(a);
    s += b;
    return s;
}

}  // namespace

// Owns one prepared statement; finalizes it when it goes out of scope.
class SQLiteHelper::Statement {
public:
    Statement() = default;
    // Two copies would finalize the same handle twice, so copying is ruled out.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { Finalize(); }
    // Clearing the handle makes a second call harmless, so Prepare can reuse the object and the
    // destructor can still run after it.
    void Finalize() {
        if (handle) sqlite3_finalize(handle);
        handle = nullptr;
    }
    // Written directly by sqlite3_prepare_v2 in Prepare; null means nothing is prepared.
    sqlite3_stmt* handle = nullptr;
};

// Closes the operation's connection (rolling back an open transaction) on every way out.
class SQLiteHelper::Session {
public:
    // Create it right after Open succeeds and before any Statement. Locals are destroyed in
    // reverse order, so the statements are finalized first and the connection closes last.
    explicit Session(SQLiteHelper& helper) : helper_(helper) {}
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    ~Session() { helper_.CloseConnection(); }

private:
    SQLiteHelper& helper_;
};

std::string SQLiteHelper::Define::DatabasePath() {
    return KeyValueStoreUtility::DatabasePath();
}

SQLiteHelper::~SQLiteHelper() {
    CloseConnection();
}

void SQLiteHelper::Close() {
    CloseConnection();
}

// Does nothing without a connection, so Open, TryKey, Session and the destructor can all call it
// freely. Autocommit is 0 only while a transaction is open; a transaction left behind by an early
// return is therefore undone here, not committed.
void SQLiteHelper::CloseConnection() {
    if (!DatabasePtr) return;
    if (sqlite3_get_autocommit(DatabasePtr) == 0) {
        if (sqlite3_exec(DatabasePtr, "ROLLBACK;", nullptr, nullptr, nullptr) != SQLITE_OK) {
            engine::log::error("database: rollback failed");
        }
    }
    // close_v2 also releases a connection whose statements are still being finalized.
    sqlite3_close_v2(DatabasePtr);
    DatabasePtr = nullptr;
}

// Builds a line such as "database: exec COMMIT; failed (5: database is locked)". sqlite3_errmsg
// describes the latest call on the connection, so log before making another call on it or closing
// it. Without a connection only the code is shown.
void SQLiteHelper::LogFailure(std::string_view what, std::string_view table, int code) {
    std::string msg = "database: ";
    msg += what;
    if (!table.empty()) {
        msg += ' ';
        msg += table;
    }
    msg += " failed (";
    msg += game::FormatInt64(code);
    if (DatabasePtr) {
        msg += ": ";
        msg += sqlite3_errmsg(DatabasePtr);
    }
    msg += ')';
    engine::log::error(msg);
}

// sqlite3_key reports success for a wrong key as well, because nothing is decrypted until the
// first read; the query is the real test. A new, empty file has nothing to decrypt, so the first
// key tried on it passes.
bool SQLiteHelper::KeyAndCheck(const std::string& keyText) {
    if (sqlite3_key(DatabasePtr, keyText.data(), static_cast<int>(keyText.size())) != SQLITE_OK) return false;
    return sqlite3_exec(DatabasePtr, kKeyCheck, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Makes one attempt on a fresh connection, since the key has to be set before the first read of
// the file. On success the connection stays open in DatabasePtr; on failure it is closed.
bool SQLiteHelper::TryKey(const std::string& path, const std::string& keyText) {
    CloseConnection();
    const int rc =
        sqlite3_open_v2(path.c_str(), &DatabasePtr, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK && KeyAndCheck(keyText)) return true;
    // Only a failed open is logged. A rejected key is left to the caller, which may have another
    // one to try. sqlite3_open_v2 can hand back a handle even when it fails, so the close below is
    // needed in that case too.
    if (rc != SQLITE_OK) LogFailure("open", path, rc);
    CloseConnection();
    return false;
}

bool SQLiteHelper::OpenWithCopies(const std::string& path,
                                  const std::array<KeyValueStoreUtility::DBKeyCopy, 2>& copies,
                                  std::string& keyText, std::string& passphrase) {
    std::vector<std::string> tried;
    auto attempt = [&](const std::string& text) {
        if (text.empty() || std::find(tried.begin(), tried.end(), text) != tried.end()) return false;
        tried.push_back(text);
        if (!TryKey(path, text)) return false;
        keyText = text;
        return true;
    };
    // Every raw key held, as it is: no derivation, and one copy's may work where the other's does not.
    for (const auto& c : copies) {
        if (!c.RawKey.empty() && CipherKeyCache::FitsFile(c.RawKey, path) && attempt(c.RawKey)) {
            keys_.MarkVerified();
            return true;
        }
    }
    // Each passphrase held, derived for the file.
    for (const auto& c : copies) {
        if (c.Key.empty()) continue;
        if (attempt(keys_.KeyFor(path, c.Key))) {
            if (keyText != c.Key) keys_.MarkVerified();
            passphrase = c.Key;
            return true;
        }
    }
    // A derived key that has never opened a file may be wrong where the passphrase works.
    if (keys_.Enabled() && !keys_.Verified()) {
        for (const auto& c : copies) {
            if (attempt(c.Key)) {
                engine::log::warn("database: derived key rejected; keying with the passphrase from now on");
                keys_.Disable();
                passphrase = c.Key;
                return true;
            }
        }
    }
    return false;
}

void SQLiteHelper::SettleKeyCopies(const std::string& path,
                                   const std::array<KeyValueStoreUtility::DBKeyCopy, 2>& copies,
                                   const std::string& keyText, std::string passphrase) {
    if (settledPath_ == path && settledKey_ == keyText) return;
    const bool raw = CipherKeyCache::IsRawKey(keyText);
    // A new file carries its salt only after its first write: its raw key is kept from then on.
    if (raw && !CipherKeyCache::FitsFile(keyText, path)) return;
    settledPath_ = path;
    settledKey_ = keyText;
    KeyValueStoreUtility::DBKeyCopy sound{passphrase, raw ? keyText : std::string()};
    if (passphrase.empty()) {
        // Opened with a kept raw key. Copies that agree are taken as they are; otherwise the
        // passphrase that derives it is the sound one. When none does, the raw key that works is
        // still worth more than one that does not.
        if (copies[0] == copies[1]) return;
        const auto holder =
            std::find_if(copies.begin(), copies.end(), [&](const auto& c) { return c.RawKey == keyText; });
        sound = holder != copies.end() ? *holder : KeyValueStoreUtility::DBKeyCopy{};
        for (const auto& c : copies) {
            if (!c.Key.empty() && keys_.KeyFor(path, c.Key) == keyText) {
                sound.Key = c.Key;
                break;
            }
        }
        if (sound.Key.empty()) return;
    }
    for (size_t i = 0; i < copies.size(); ++i) {
        if (copies[i] == sound) continue;
        const bool ok = KeyValueStoreUtility::StoreDBKeyCopy(i, sound);
        const std::string file = KeyValueStoreUtility::DBKeyCopyFile(i);
        // A copy with another passphrase, or with another raw key for this very file, was damaged;
        // one without a raw key for this file only gains it.
        const bool damaged = copies[i].Key != sound.Key ||
                             (!copies[i].RawKey.empty() && CipherKeyCache::FitsFile(copies[i].RawKey, path));
        if (!damaged) {
            if (!ok) engine::log::debug("database: the raw key could not be kept in " + file);
        } else {
            engine::log::warn("database: the key copy in " + file + " does not fit the database; " +
                              (ok ? "rewritten from the one that does" : "it could not be rewritten"));
        }
    }
}

SQLiteHelper::OpenFailure SQLiteHelper::PrepareFile(const std::string& path) {
    // Created owner-only before SQLite sees it: SQLite gives its journal the file's mode. Never
    // blocking: a pipe at this name must not stall the start.
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        engine::log::error("database: " + path + " cannot be created or opened: " + std::strerror(errno));
        return OpenFailure::CannotCreate;
    }
    struct stat st {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular && (st.st_mode & 0077) != 0) ::fchmod(fd, 0600);
    ::close(fd);
    if (!regular) {
        engine::log::error("database: " + path + " is not a regular file");
        return OpenFailure::NotAFile;
    }
    return OpenFailure::None;
}

int SQLiteHelper::Open() {
    CloseConnection();
    lastOpen_ = OpenFailure::None;
    const std::string path = Define::DatabasePath();
    if (path.empty()) {
        engine::log::error("database: no data folder");
        lastOpen_ = OpenFailure::NoDataFolder;
        return SQLITE_ERROR;
    }
    // Makes the key on first use, and brings back a lost copy from the other.
    if (KeyValueStoreUtility::GetDBKey().empty()) {
        engine::log::error("database: no database key; not opening " + path);
        lastOpen_ = OpenFailure::NoKey;
        return SQLITE_ERROR;
    }
    if (const OpenFailure f = PrepareFile(path); f != OpenFailure::None) {
        lastOpen_ = f;
        return SQLITE_CANTOPEN;
    }
    const auto copies = KeyValueStoreUtility::DBKeyCopies();
    std::string keyText, passphrase;
    if (!OpenWithCopies(path, copies, keyText, passphrase)) {
        engine::log::error("database: " + path + " cannot be opened with this install's key, or damaged");
        lastOpen_ = OpenFailure::NotOpened;
        return SQLITE_NOTADB;
    }
    SettleKeyCopies(path, copies, keyText, std::move(passphrase));
    return SQLITE_OK;
}

// Finalizes whatever out held before, so one Statement can serve several queries. The length is
// passed along, so query need not end in a null character. Only the first SQL statement in the
// text is compiled, as the tail pointer is null.
int SQLiteHelper::Prepare(std::string_view query, Statement& out) {
    out.Finalize();
    if (!DatabasePtr) return SQLITE_ERROR;
    if (trace_) trace_(query);
    const int rc =
        sqlite3_prepare_v2(DatabasePtr, query.data(), static_cast<int>(query.size()), &out.handle, nullptr);
    if (rc != SQLITE_OK) {
        LogFailure("prepare", query, rc);
        out.Finalize();
    }
    return rc;
}

// Takes one step and narrows the outcome to SQLITE_ROW, SQLITE_DONE or SQLITE_ERROR. A constraint
// failure, code 19, comes back as 1, and the detailed code is found only in the log.
int SQLiteHelper::ExecuteSQL(Statement& statement) {
    const int rc = sqlite3_step(statement.handle);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc;
    LogFailure("step", sqlite3_sql(statement.handle) ? sqlite3_sql(statement.handle) : "", rc);
    return SQLITE_ERROR;
}

int SQLiteHelper::Exec(std::string_view query) {
    if (!DatabasePtr) return SQLITE_ERROR;
    if (trace_) trace_(query);
    // sqlite3_exec reads up to a null character, which a string_view does not promise, hence the
    // copy.
    const std::string text(query);
    const int rc = sqlite3_exec(DatabasePtr, text.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) LogFailure("exec", query, rc);
    return rc;
}

int SQLiteHelper::TransactionStart() {
    return Exec("BEGIN;") == SQLITE_OK ? SQLITE_OK : SQLITE_ERROR;
}

int SQLiteHelper::TransactionCommit() {
    // A COMMIT can fail, for instance while the file is locked, and leave the transaction open; it
    // is rolled back so that the caller sees either everything written or nothing.
    if (Exec("COMMIT;") == SQLITE_OK) return SQLITE_OK;
    TransactionRollBack();
    return SQLITE_ERROR;
}

void SQLiteHelper::TransactionRollBack() {
    // SQLite ends the transaction by itself after some errors, such as a full disk. A ROLLBACK
    // would then fail and log a second, misleading error, so autocommit is checked first.
    if (DatabasePtr && sqlite3_get_autocommit(DatabasePtr) == 0) Exec("ROLLBACK;");
}

// The statement is finalized on return, before the caller acts on the answer. DROP TABLE would
// fail as locked while this read was still active.
SQLiteHelper::TableState SQLiteHelper::IsExistTable(std::string_view tableName) {
    Statement st;
    const std::string q =
        Str(Str("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='", tableName), "';");
    if (Prepare(q, st) != SQLITE_OK) return TableState::ERROR_PREPARE_SQL;
    if (ExecuteSQL(st) != SQLITE_ROW) return TableState::ERROR_EXECUTE_SQL;
    return sqlite3_column_int64(st.handle, 0) > 0 ? TableState::EXIST_TABLE : TableState::NOT_EXIST_TABLE;
}

// Compares the declared columns with the stored ones. With stored columns id and a, and declared
// names id, a and b, missing becomes {2} and only b is added.
int SQLiteHelper::IsLackingForColumns(std::string_view tableName, const std::vector<std::string>& nameList,
                                      const std::vector<std::string>& declList) {
    if (nameList.empty()) return SQLITE_ERROR;
    std::vector<std::string> stored;
    {
        Statement probe;
        // The query is prepared but not stepped, because the column names are known after
        // preparing. Its WHERE clause names the first declared column, so a table without that
        // column fails here and is not altered. The block ends the statement before ALTER TABLE
        // runs.
        const std::string q = Str(Str(Str("SELECT * FROM ", tableName), " WHERE "), nameList[0]) + " = 1";
        if (Prepare(q, probe) != SQLITE_OK) return SQLITE_ERROR;
        const int n = sqlite3_column_count(probe.handle);
        for (int i = 0; i < n; ++i) stored.push_back(GetColumnName(probe, i));
    }
    // Columns pair by name, wherever they stand: a declared column the table lacks is added,
    // a stored column that is no longer declared stays as it is.
    std::vector<size_t> missing;
    // Stops at the shorter list, as a name without a declaration cannot be added. SQLite compares
    // column names without regard to ASCII case, so this does too; otherwise "Id" against "id"
    // would lead to a duplicate column error.
    for (size_t i = 0; i < nameList.size() && i < declList.size(); ++i) {
        const bool present = std::any_of(stored.begin(), stored.end(), [&](const std::string& s) {
            return sqlite3_stricmp(s.c_str(), nameList[i].c_str()) == 0;
        });
        if (!present) missing.push_back(i);
    }
    if (missing.empty()) return SQLITE_OK;
    return AlterTable(tableName, nameList, declList, missing);
}

int SQLiteHelper::AlterTable(std::string_view tableName, const std::vector<std::string>& nameList,
                             const std::vector<std::string>& declList, const std::vector<size_t>& missing) {
    // All columns or none; inside a caller's transaction the caller's commit decides.
    const bool own = sqlite3_get_autocommit(DatabasePtr) != 0;
    if (own && TransactionStart() != SQLITE_OK) return SQLITE_ERROR;
    for (const size_t i : missing) {
        const std::string q =
            Str(Str("ALTER TABLE ", tableName), " ADD COLUMN ") + nameList[i] + " " + declList[i];
        if (Exec(q) != SQLITE_OK) {
            if (own) TransactionRollBack();
            return SQLITE_ERROR;
        }
    }
    return own ? TransactionCommit() : SQLITE_OK;
}

// Needs an open connection and works inside or outside a transaction. If the existence check
// itself failed, nothing is created or altered, since the table may well be there.
int SQLiteHelper::CreateOrUpgrade(std::string_view tableName, const std::vector<std::string>& attrList,
                                  const std::vector<std::string>& nameList,
                                  const std::vector<std::string>& defaultList) {
    switch (IsExistTable(tableName)) {
        case TableState::EXIST_TABLE:
            return IsLackingForColumns(tableName, nameList,
                                       QueryBuilder::GetInsertAttriList(attrList, defaultList));
        case TableState::NOT_EXIST_TABLE: {
            const std::string q = QueryBuilder::CreateTableQuery(tableName, attrList, nameList, defaultList);
            // An empty text is how the builder's refusal of the lists shows up here; preparing it
            // would give a null statement.
            if (q.empty()) {
                engine::log::error(Str("database: unusable column lists for ", tableName));
                return SQLITE_ERROR;
            }
            Statement st;
            if (Prepare(q, st) != SQLITE_OK) return SQLITE_ERROR;
            return ExecuteSQL(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
        }
        default:
            return SQLITE_ERROR;
    }
}

int SQLiteHelper::CreateTable(std::string_view tableName, const std::vector<std::string>& attrList,
                              const std::vector<std::string>& nameList,
                              const std::vector<std::string>& defaultList) {
    const int rc = Open();
    if (rc != SQLITE_OK) return rc;
    Session session(*this);
    const int result = CreateOrUpgrade(tableName, attrList, nameList, defaultList);
    if (result != SQLITE_OK) LogFailure("create or upgrade", tableName, result);
    return result;
}

bool SQLiteHelper::DropTable(std::string_view tableName) {
    if (Open() != SQLITE_OK) return false;
    Session session(*this);
    // A missing table yields false, just like a failure. The DROP runs in autocommit mode, so it
    // takes effect without a COMMIT.
    if (IsExistTable(tableName) != TableState::EXIST_TABLE) return false;
    Statement st;
    if (Prepare(Str(Str("DROP TABLE ", tableName), ";"), st) != SQLITE_OK) return false;
    return ExecuteSQL(st) != SQLITE_ERROR;
}

int64_t SQLiteHelper::CountAllData(std::string_view tableName) {
    if (Open() != SQLITE_OK) return 0;
    Session session(*this);
    Statement st;
    // COUNT(id) leaves out rows whose id is NULL, and the table must have an id column, or
    // preparing fails and the result is 0.
    if (Prepare(Str(Str("SELECT COUNT(id) from ", tableName), ";"), st) != SQLITE_OK) return 0;
    if (ExecuteSQL(st) != SQLITE_ROW) return 0;
    return sqlite3_column_int64(st.handle, 0);
}

int SQLiteHelper::InsertInitData(std::string_view tableName) {
    // This runs two operations, each with its own connection. A failed count also reads as 0, so
    // the insert is then attempted and its result code is what the caller gets.
    if (CountAllData(tableName) != 0) return SQLITE_OK;
    return ExecuteWithTransaction(Str(Str("INSERT INTO ", tableName), " ( id ) VALUES ( 1 );"));
}

int SQLiteHelper::ExecuteWithTransaction(std::string_view query) {
    const int rc = Open();
    if (rc != SQLITE_OK) return rc;
    Session session(*this);
    if (TransactionStart() != SQLITE_OK) return SQLITE_ERROR;
    {
        Statement st;
        if (Prepare(query, st) != SQLITE_OK || ExecuteSQL(st) == SQLITE_ERROR) {
            TransactionRollBack();
            return SQLITE_ERROR;
        }
    }
    return TransactionCommit();
}

int SQLiteHelper::ExecDeleteAll(std::string_view tableName) {
    return ExecuteWithTransaction(Str("DELETE FROM ", tableName));
}

DataTable SQLiteHelper::GetAllData(std::string_view tableName, int* resultCode) {
    return ExecuteQuery(Str(Str("SELECT * FROM ", tableName), ";"), resultCode);
}

// No code is returned, but the table tells the cases apart: an unknown id gives column names and
// no rows, a failed read gives no columns either.
DataTable SQLiteHelper::GetDataById(std::string_view tableName, int64_t id) {
    return ExecuteQuery(Str(Str("SELECT * FROM ", tableName), " WHERE id = ") + game::FormatInt64(id) + ";");
}

DataTable SQLiteHelper::ExecuteQuery(std::string_view query, int* resultCode) {
    int rcStore = SQLITE_OK;
    // rc refers to the caller's variable when there is one, so each assignment below reports
    // straight to it.
    int& rc = resultCode ? *resultCode : rcStore;
    rc = Open();
    if (rc != SQLITE_OK) return DataTable{};
    Session session(*this);
    Statement st;
    rc = Prepare(query, st);
    if (rc != SQLITE_OK) return DataTable{};
    return CreateDataTable(st, rc);
}

std::string SQLiteHelper::GetColumnName(Statement& statement, int index) {
    const char* name = sqlite3_column_name(statement.handle, index);
    return name ? std::string(name) : std::string();
}

// Steps the statement to its end and copies each value, as SQLite's pointers stay valid only until
// the next step. Column names are filled in first, so a successful read without rows still has
// them.
DataTable SQLiteHelper::CreateDataTable(Statement& statement, int& resultCode) {
    DataTable table;
    const int n = sqlite3_column_count(statement.handle);
    for (int i = 0; i < n; ++i) table.Columns.push_back(GetColumnName(statement, i));
    int rc = SQLITE_ROW;
    while ((rc = ExecuteSQL(statement)) == SQLITE_ROW) {
        std::vector<DataValue> values;
        values.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            sqlite3_stmt* h = statement.handle;
            // The type is that of the stored value, not of the column's declaration, so it can
            // differ from row to row. It has to be read before the value, because a converting
            // read makes it undefined.
            switch (sqlite3_column_type(h, i)) {
                case SQLITE_INTEGER:
                    values.emplace_back(static_cast<int64_t>(sqlite3_column_int64(h, i)));
                    break;
                case SQLITE_FLOAT:
                    values.emplace_back(sqlite3_column_double(h, i));
                    break;
                case SQLITE_TEXT: {
                    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(h, i));
                    // The length is asked for after the text: sqlite3_column_text may convert the
                    // value, and the byte count then fits the result. Using it also keeps null
                    // characters inside the text.
                    const int len = sqlite3_column_bytes(h, i);
                    values.emplace_back(t ? std::string(t, static_cast<size_t>(len)) : std::string());
                    break;
                }
                case SQLITE_BLOB: {
                    const auto* b = static_cast<const uint8_t*>(sqlite3_column_blob(h, i));
                    const int len = sqlite3_column_bytes(h, i);
                    // sqlite3_column_blob returns null for a BLOB of length zero, which becomes an
                    // empty vector here and stays distinct from SQL NULL.
                    values.emplace_back(b ? std::vector<uint8_t>(b, b + len) : std::vector<uint8_t>());
                    break;
                }
                default:
                    values.emplace_back(std::monostate{});
                    break;
            }
        }
        table.AddRow(std::move(values));
    }
    // A read that broke off gives nothing: a partial table would pass for the whole one.
    resultCode = rc == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    return resultCode == SQLITE_OK ? table : DataTable{};
}

// dataList is column-major: {{"1","2"},{"a","b"}} writes the rows (1, a) and (2, b). The prepared
// statement runs once per row. With zero rows nothing runs and the result is SQLITE_OK.
int SQLiteHelper::ParameterBinding(Statement& statement, const std::vector<std::string>& attrList,
                                   const std::vector<std::vector<std::string>>& dataList) {
    const size_t columns = dataList.size();
    const size_t rows = columns == 0 ? 0 : dataList[0].size();
    // Columns of unequal length would make dataList[c][r] read past the end of the shorter one.
    for (const auto& col : dataList) {
        if (col.size() != rows) return SQLITE_ERROR;
    }
    sqlite3_stmt* h = statement.handle;
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns; ++c) {
            // Relies on WriteRows having checked that there are no more data columns than
            // attributes.
            const std::string& attr = attrList[c];
            const std::string& v = dataList[c][r];
            // SQLite numbers its parameters from 1.
            const int index = static_cast<int>(c) + 1;
            // Starts as an error, so an attribute that matches none of the types below is refused
            // and not left unbound.
            int rc = SQLITE_ERROR;
            if (attr == AttrType::PrimaryKey || attr == AttrType::Integer) {
                int64_t i = 0;
                if (v == "False")
                    i = 0;
                else if (v == "True")
                    i = 1;
                else if (!ParseInt64(v, i))
                    rc = SQLITE_MISMATCH;
                if (rc != SQLITE_MISMATCH) rc = sqlite3_bind_int64(h, index, i);
            } else if (attr == AttrType::Text) {
                // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend
                // on how long v lives.
                rc = sqlite3_bind_text(h, index, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
            } else if (attr == AttrType::Real) {
                double d = 0;
                rc = ParseDouble(v, d) ? sqlite3_bind_double(h, index, d) : SQLITE_MISMATCH;
            }
            if (rc != SQLITE_OK) {
                engine::log::error("database: cannot bind a value to column " + game::FormatInt64(index) +
                                   " (" + attr + ")");
                return SQLITE_ERROR;
            }
        }
        if (ExecuteSQL(statement) == SQLITE_ERROR) return SQLITE_ERROR;
        // A stepped statement refuses new values until it is reset. A reset keeps the old
        // bindings, so they are cleared as well and no value carries over to the next row.
        if (sqlite3_reset(h) != SQLITE_OK || sqlite3_clear_bindings(h) != SQLITE_OK) return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int SQLiteHelper::WriteRows(std::string_view tableName, const std::vector<std::string>& attrList,
                            const std::vector<std::string>& nameList,
                            const std::vector<std::vector<std::string>>& dataList) {
    const size_t k = dataList.size();
    // Fewer data columns than names are accepted, and k tells the query builder how many to write.
    // More would run past the name or attribute list.
    if (k == 0 || k > nameList.size() || k > attrList.size()) return SQLITE_ERROR;
    Statement st;
    if (Prepare(QueryBuilder::InsertDataQuery(tableName, nameList, k), st) != SQLITE_OK) return SQLITE_ERROR;
    return ParameterBinding(st, attrList, dataList);
}

// Whatever made Open fail, the caller gets SQLITE_ERROR; lastOpen_ keeps the reason. WriteRows has
// finalized its statement by the time it returns, so the commit is not held up by it.
int SQLiteHelper::InsertDataList(std::string_view tableName, const std::vector<std::string>& attrList,
                                 const std::vector<std::string>& nameList,
                                 const std::vector<std::vector<std::string>>& dataList) {
    const int rc = Open();
    if (rc != SQLITE_OK) return SQLITE_ERROR;
    Session session(*this);
    if (TransactionStart() != SQLITE_OK) return SQLITE_ERROR;
    if (WriteRows(tableName, attrList, nameList, dataList) != SQLITE_OK) {
        engine::log::error(Str("database: write failed, nothing written to ", tableName));
        TransactionRollBack();
        return SQLITE_ERROR;
    }
    return TransactionCommit();
}

// The first failing table ends the loop and rolls back the earlier ones too, because SQLite's DROP
// and CREATE are transactional. If a table is listed twice, the later entry replaces the rows of
// the earlier one.
int SQLiteHelper::ReplaceTables(std::span<const TableWrite> tables) {
    const int rc = Open();
    if (rc != SQLITE_OK) return SQLITE_ERROR;
    Session session(*this);
    if (TransactionStart() != SQLITE_OK) return SQLITE_ERROR;
    for (const TableWrite& t : tables) {
        bool ok = true;
        const TableState state = IsExistTable(t.TableName);
        if (state == TableState::EXIST_TABLE) {
            Statement drop;
            ok = Prepare(Str(Str("DROP TABLE ", t.TableName), ";"), drop) == SQLITE_OK &&
                 ExecuteSQL(drop) != SQLITE_ERROR;
        } else if (state != TableState::NOT_EXIST_TABLE) {
            // The existence check failed, so the steps below are skipped through the ok && chain.
            ok = false;
        }
        // The table is gone by now, so this takes the create path, not the column upgrade.
        ok = ok && CreateOrUpgrade(t.TableName, t.AttrList, t.NameList, t.DefaultList) == SQLITE_OK;
        ok = ok && WriteRows(t.TableName, t.AttrList, t.NameList, t.DataList) == SQLITE_OK;
        if (!ok) {
            engine::log::error("database: replacing " + t.TableName +
                               " failed; every table keeps its previous rows");
            TransactionRollBack();
            return SQLITE_ERROR;
        }
    }
    return TransactionCommit();
}
