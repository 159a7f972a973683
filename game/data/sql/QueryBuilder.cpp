/*
 * Assembles the texts of the create and insert statements from parallel lists, in which position i
 * describes the same column throughout. Only placeholders stand for values, so the caller must
 * bind them in the order of the names.
 */
#include "game/data/sql/QueryBuilder.h"

std::vector<std::string> QueryBuilder::GetInsertAttriList(const std::vector<std::string>& attriList,
                                                          const std::vector<std::string>& defaultList) {
    std::vector<std::string> out;
    out.reserve(attriList.size());
    for (size_t i = 0; i < attriList.size(); ++i) {
        const std::string& attr = attriList[i];
        // A default list shorter than the declarations is allowed: with three declarations and two
        // defaults, the third stays as it is.
        if (defaultList.empty() || i >= defaultList.size() || attr.find("PRIMARY KEY") != std::string::npos) {
            out.push_back(attr);
        } else {
            out.push_back(attr + " DEFAULT " + defaultList[i]);
        }
    }
    return out;
}

std::string QueryBuilder::CreateTableQuery(std::string_view tableName,
                                           const std::vector<std::string>& attriList,
                                           const std::vector<std::string>& nameList,
                                           const std::vector<std::string>& defaultList) {
    if (attriList.empty() || nameList.empty() || attriList.size() != nameList.size()) return "";
    // An empty entry would give a broken column definition, so the whole statement is refused with
    // an empty text, which callers must check for.
    for (size_t i = 0; i < nameList.size(); ++i) {
        if (nameList[i].empty() || attriList[i].empty()) return "";
    }
    const std::vector<std::string> decls = GetInsertAttriList(attriList, defaultList);
    std::string q = "CREATE TABLE ";
    q += tableName;
    q += " ( ";
    for (size_t i = 0; i < nameList.size(); ++i) {
        if (i > 0) q += ", ";
        q += nameList[i];
        q += ' ';
        q += decls[i];
    }
    q += " );";
    return q;
}

std::string QueryBuilder::InsertDataQuery(std::string_view tableName,
                                          const std::vector<std::string>& nameList, size_t cnt) {
    // Clamped so that the loop stays inside the list: 5 asked of 3 names gives three names and
    // three marks.
    if (cnt > nameList.size()) cnt = nameList.size();
    std::string names;
    std::string marks;
    for (size_t i = 0; i < cnt; ++i) {
        if (i > 0) {
            names += ',';
            marks += ',';
        }
        names += nameList[i];
        marks += '?';
    }
    // REPLACE removes a row with the same key before inserting, so columns beyond cnt get their
    // defaults and not their former values.
    std::string q = "REPLACE INTO ";
    q += tableName;
    q += " (" + names + ") VALUES (" + marks + ");";
    return q;
}
