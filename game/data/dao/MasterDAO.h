#pragma once
// Access object of a master table: the table is filled from a master file (a header row of
// column names, one skipped row, then data rows) and stored whole, replacing what was there.
//
// Columns are matched by name, so the file's column order does not matter; a column the file
// lacks takes its default, and a column the record does not declare is ignored.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/dao/BaseDAO.h"

template <typename T>
class MasterDAO : public BaseDAO<T> {
public:
    // Drops the table and writes it anew from the cache, as one transaction.
    int SaveAll() override {
        if (this->unread_) {
            engine::log::error("database: " + std::string(this->TableName()) +
                               " was not read this run; not saved");
            return SQLiteHelper::kError;
        }
        const SQLiteHelper::TableWrite write = TableWriteOf();
        return SQLiteHelper::I().ReplaceTables(std::span<const SQLiteHelper::TableWrite>(&write, 1));
    }

    // The cache as a whole-table write, for saving several tables in one transaction.
    SQLiteHelper::TableWrite TableWriteOf() const {
        return SQLiteHelper::TableWrite{std::string(this->TableName()), this->_attrList, this->_nameList,
                                        this->_defaultList,
                                        QueryBuilder::CreateDataList(std::span<const T>(this->Cache))};
    }

    // True when json (the "gameMaster" node of a master file) holds this table in a usable form.
    bool HasTable(const nlohmann::json& json) const { return TableArray(json) != nullptr; }

    // Replaces the cache with the table's rows from the master file. False (cache unchanged)
    // when the file lacks the table or it is malformed.
    bool CacheFromJson(const nlohmann::json& json) {
        this->SetAllColumn();
        const nlohmann::json* table = TableArray(json);
        if (!table) {
            engine::log::error("master: table " + std::string(this->TableName()) + " missing or malformed");
            return false;
        }
        const nlohmann::json& header = (*table)[0];
        std::vector<int> indexDict;
        for (const std::string& name : this->_nameList) {
            int index = -1;
            for (size_t i = 0; i < header.size(); ++i) {
                const auto* s = header[i].template get_ptr<const std::string*>();
                if (s && *s == name) {
                    index = static_cast<int>(i);
                    break;
                }
            }
            indexDict.push_back(index);
        }
        std::vector<T> records;
        records.reserve(table->size() > 2 ? table->size() - 2 : 0);
        // Element 1 of every table is not data, whatever it holds.
        for (size_t i = 2; i < table->size(); ++i)
            records.push_back(this->Row2DTO(CreateDataRow((*table)[i], indexDict)));
        this->Cache = std::move(records);
        this->unread_ = false;
        return true;
    }

    // One row from a data element: each declared column's value at its header position (its
    // default literal when the header lacks it or the element is too short), converted by the
    // column's declaration.
    DataRow CreateDataRow(const nlohmann::json& values, const std::vector<int>& indexDict) const {
        DataRow row;
        for (size_t k = 0; k < this->_nameList.size(); ++k) {
            const std::string& literal = this->_defaultList[k];
            const int at = k < indexDict.size() ? indexDict[k] : -1;
            DataValue raw = std::string(literal);
            if (at >= 0 && static_cast<size_t>(at) < values.size())
                raw = FromJson(values[static_cast<size_t>(at)]);
            row.Set(this->_nameList[k], ByDeclaration(raw, this->_attrList[k], literal));
        }
        return row;
    }

protected:
    // The default literal as text ("0", "1", "'0.0.0'" with its quotes).
    DataValue ReadDefault(const game::Column<T>& col) const override { return std::string(col.Default); }

private:
    const nlohmann::json* TableArray(const nlohmann::json& json) const {
        if (!json.is_object()) return nullptr;
        const auto it = json.find(std::string(this->TableName()));
        if (it == json.end() || !it->is_array() || it->empty() || !(*it)[0].is_array()) return nullptr;
        for (size_t i = 2; i < it->size(); ++i) {
            if (!(*it)[i].is_array()) return nullptr;
        }
        return &*it;
    }

    static DataValue FromJson(const nlohmann::json& v) {
        if (const auto* i = v.template get_ptr<const nlohmann::json::number_integer_t*>()) return int64_t{*i};
        if (const auto* u = v.template get_ptr<const nlohmann::json::number_unsigned_t*>()) {
            return *u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                       ? std::numeric_limits<int64_t>::max()
                       : static_cast<int64_t>(*u);
        }
        if (const auto* d = v.template get_ptr<const nlohmann::json::number_float_t*>()) return double{*d};
        if (const auto* s = v.template get_ptr<const std::string*>()) return *s;
        if (const auto* b = v.template get_ptr<const nlohmann::json::boolean_t*>())
            return int64_t{*b ? 1 : 0};
        return std::monostate{};
    }

    static DataValue ByDeclaration(const DataValue& raw, const std::string& attr,
                                   const std::string& literal) {
        const DataValue fallback = std::string(literal);
        if (attr == AttrType::PrimaryKey || attr == AttrType::Integer) {
            return int64_t{game::ToInt32(raw, game::ToInt32(fallback, 0))};
        }
        if (attr == AttrType::Real) {
            return static_cast<double>(static_cast<float>(game::ToDouble(raw, game::ToDouble(fallback, 0))));
        }
        return game::ToText(raw, literal);
    }
};
