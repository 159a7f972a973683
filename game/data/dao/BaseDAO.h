#pragma once
// The access object of one table: its column lists (derived from the record's descriptor list),
// the conversion of rows to records, and the in-memory cache of all the table's records.
//
// The cache is the game's working copy: callers read and edit records in place and write the
// whole table back with SaveAll. Pointers from Value()/Values() stay valid until the cache is
// reloaded or grown.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/dao/AttrType.h"
#include "game/data/dao/Column.h"
#include "game/data/dao/ValueConvert.h"
#include "game/data/sql/DataRow.h"
#include "game/data/sql/SQLiteHelper.h"

template <typename T>
class BaseDAO {
public:
    using AttrType = ::AttrType;

    BaseDAO() { BuildColumnLists(); }
    virtual ~BaseDAO() = default;

    virtual std::string_view TableName() const = 0;

    // The cached records in row order; empty until the table is first loaded.
    std::vector<T> Cache;

    std::span<const T> Values() const { return Cache; }
    // The first cached record (single-row tables), or nullptr.
    T* Value() { return Cache.empty() ? nullptr : &Cache.front(); }
    const T* Value() const { return Cache.empty() ? nullptr : &Cache.front(); }

    // Rebuilds the column lists from the record's descriptor list.
    virtual void SetAllColumn() { BuildColumnLists(); }

    // A record filled from a row; a column the row lacks (or holds as NULL) takes the read default.
    virtual T Row2DTO(const DataRow& row) const {
        T record{};
        for (const auto& col : T::Columns) {
            const DataValue fallback = ReadDefault(col);
            const DataValue v = row.Get(col.Name, fallback);
            std::visit(
                [&](auto member) {
                    using F = std::remove_reference_t<decltype(record.*member)>;
                    if constexpr (game::HasFieldOf<F>(T::Columns)) Assign(record.*member, v, fallback);
                },
                col.Field);
        }
        return record;
    }

    // Replaces the cache with the table's rows. False (and an empty cache) when the table could
    // not be read.
    bool Record2Cache() {
        int rc = SQLiteHelper::kOk;
        DataTable table = SQLiteHelper::I().GetAllData(TableName(), &rc);
        Cache.clear();
        Cache.reserve(table.Rows.size());
        for (const DataRow& row : table.Rows) Cache.push_back(Row2DTO(row));
        unread_ = rc != SQLiteHelper::kOk;
        return !unread_;
    }

    // True after a load that failed: the cache does not stand for the stored table, so saves
    // are refused until a load succeeds (they would overwrite rows that were never read).
    bool IsUnread() const { return unread_; }

    // Creates or upgrades the table, then writes every cached record (REPLACE by id) in one
    // transaction. SQLITE_OK or an error code (logged by the SQL layer).
    virtual int SaveAll() { return Write(std::span<const T>(Cache)); }
    int Save(const T& record) { return Write(std::span<const T>(&record, 1)); }
    int Save(const std::function<bool(const T&)>& predicate) {
        std::vector<T> matching;
        for (const T& r : Cache) {
            if (predicate(r)) matching.push_back(r);
        }
        return Write(std::span<const T>(matching));
    }

    void SetColumn(std::string_view name, std::string_view attr, std::string_view defaultVal) {
        _nameList.emplace_back(name);
        _attrList.emplace_back(attr);
        _defaultList.emplace_back(defaultVal);
    }

    const std::vector<std::string>& NameList() const { return _nameList; }
    const std::vector<std::string>& AttrList() const { return _attrList; }
    const std::vector<std::string>& DefaultList() const { return _defaultList; }

protected:
    // The value a record field gets when its column is missing from a row.
    virtual DataValue ReadDefault(const game::Column<T>& col) const = 0;

    int Write(std::span<const T> records) {
        if (unread_) {
            engine::log::error("database: " + std::string(TableName()) + " was not read this run; not saved");
            return SQLiteHelper::kError;
        }
        SQLiteHelper& db = SQLiteHelper::I();
        const int rc = db.CreateTable(TableName(), _attrList, _nameList, _defaultList);
        if (rc != SQLiteHelper::kOk) return rc;
        return db.InsertData(TableName(), _attrList, _nameList, records);
    }

    std::vector<std::string> _nameList;
    std::vector<std::string> _attrList;
    std::vector<std::string> _defaultList;

    bool unread_ = false;

private:
    void BuildColumnLists() {
        _nameList.clear();
        _attrList.clear();
        _defaultList.clear();
        for (const auto& col : T::Columns) SetColumn(col.Name, col.Attr, col.Default);
    }

    template <typename F>
    static void Assign(F& field, const DataValue& v, const DataValue& fallback) {
        if constexpr (std::is_same_v<F, bool>) {
            field = game::ToInt64(v, game::ToInt64(fallback, 0)) != 0;
        } else if constexpr (std::is_same_v<F, float>) {
            field = static_cast<float>(game::ToDouble(v, game::ToDouble(fallback, 0)));
        } else if constexpr (std::is_same_v<F, std::string>) {
            field = game::ToText(v, game::ToText(fallback, ""));
        } else if constexpr (std::is_same_v<F, int>) {
            field = game::ToInt32(v, game::ToInt32(fallback, 0));
        } else {
            field = game::ToInt64(v, game::ToInt64(fallback, 0));
        }
    }
};
