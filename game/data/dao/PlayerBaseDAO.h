#pragma once
// Access object of a player table. Init creates the table or adds the columns a newer app
// declares, and gives a single-row table its row id 1 (every column at its default).
#include <string_view>
#include <variant>

#include "game/data/dao/BaseDAO.h"

template <typename T>
class PlayerBaseDAO : public BaseDAO<T> {
public:
    // True for the tables that hold exactly one row, id 1.
    virtual bool _isSingleCol() const { return false; }

    virtual int Init() {
        this->SetAllColumn();
        SQLiteHelper& db = SQLiteHelper::I();
        const int rc =
            db.CreateTable(this->TableName(), this->_attrList, this->_nameList, this->_defaultList);
        if (rc != SQLiteHelper::kOk || !_isSingleCol()) return rc;
        return db.InsertInitData(this->TableName());
    }

    // Appends to the cache only; the next SaveAll writes it.
    void Add(T record) { this->Cache.push_back(std::move(record)); }
    // The id of the next row of a multi-row table.
    int CreateIndex() const { return static_cast<int>(this->Cache.size()) + 1; }

    // The record the seed row holds: id 1, every other column at its default literal.
    T SeedRecord() const {
        DataRow row;
        for (const auto& col : T::Columns) row.Set(col.Name, game::FromSqlLiteral(col.Default));
        row.Set("id", int64_t{1});
        return this->Row2DTO(row);
    }

protected:
    // Numbers, flags and floats read 0 (the id 1); texts read "0".
    DataValue ReadDefault(const game::Column<T>& col) const override {
        if (std::holds_alternative<std::string T::*>(col.Field)) return std::string("0");
        return int64_t{col.Name == "id" ? 1 : 0};
    }
};
