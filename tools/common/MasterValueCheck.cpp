/*
 * Holds the parameter, npc and stage tables against the limits of RaceValueBounds and gives a line
 * of text for each value refused. The tables are read through Rows, which skips the two heading
 * rows and finds columns by name. Parameters and npcs are judged row by row, while a stage needs
 * its stage_content rows counted first. Cells are read by type without a further check, so the
 * tables must have passed validation.
 */
#include "tools/common/MasterValueCheck.h"

#include <charconv>

#include "game/data/master/RaceValueBounds.h"

namespace tools {

namespace {

using game::RaceValueBounds;

// Gives the shortest decimal that reads back as the same float, so 0.1f shows as 0.1. to_chars
// writes no terminating zero, hence the string is built from both ends.
std::string Text(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The rows of a validated table with a reader of columns by name.
struct Rows {
    const nlohmann::json* table = nullptr;
    std::map<std::string, size_t> column;

    Rows(const std::map<std::string, nlohmann::json>& tables, const std::string& name) {
        const auto it = tables.find(name);
        if (it == tables.end()) return;
        // This points into the caller's map, which must outlive the Rows. For an absent table it
        // stays null and count gives 0, so the loops below pass it by.
        table = &it->second;
        const auto& header = (*table)[0];
        for (size_t i = 0; i < header.size(); ++i) column[header[i].get<std::string>()] = i;
    }
    // Both heading rows must be there, or the unsigned subtraction wraps; an array of 5 elements
    // has 3 data rows.
    size_t count() const { return table ? table->size() - 2 : 0; }
    const nlohmann::json& at(size_t row, const std::string& name) const {
        return (*table)[row + 2][column.at(name)];
    }
    // Rows are counted from 0 in code and from 1 in messages: element 2 of the array is "row 1".
    static std::string Name(size_t row) { return "row " + std::to_string(row + 1); }
};

}  // namespace

std::vector<std::string> CheckRaceValues(const std::map<std::string, nlohmann::json>& tables) {
    std::vector<std::string> errors;
    const Rows parameters(tables, "parameter");
    for (size_t r = 0; r < parameters.count(); ++r) {
        const std::string key = parameters.at(r, "keyword").get<std::string>();
        const auto* bound = RaceValueBounds::Find(key);
        if (!bound) continue;
        const float value = parameters.at(r, "number").get<float>();
        if (RaceValueBounds::Accepts(*bound, value)) continue;
        errors.push_back("parameter: " + Rows::Name(r) + ": \"" + key + "\" is " + Text(value) +
                         ", must be " + RaceValueBounds::RangeText(*bound));
    }

    const Rows npcs(tables, "npc");
    for (size_t r = 0; r < npcs.count(); ++r)
        for (const char* column : {"move_speed", "change_direction_speed"}) {
            const float value = npcs.at(r, column).get<float>();
            if (!RaceValueBounds::AcceptsNpcSpeed(value))
                errors.push_back("npc: " + Rows::Name(r) + ": \"" + column + "\" is " + Text(value) +
                                 ", must be above 0");
        }

    std::map<long long, size_t> contentRows;
    const Rows content(tables, "stage_content");
    for (size_t r = 0; r < content.count(); ++r) ++contentRows[content.at(r, "stage_id").get<long long>()];
    const Rows stages(tables, "stage");
    for (size_t r = 0; r < stages.count(); ++r) {
        const long long id = stages.at(r, "id").get<long long>();
        // A stage without stage_content rows gets 0 here, and that count still goes to
        // UndecidableBecause.
        const size_t fields = contentRows[id];
        const std::string name = "stage: " + Rows::Name(r) + ": stage " + std::to_string(id);
        if (fields > static_cast<size_t>(RaceValueBounds::MaxFieldsPerStage))
            errors.push_back(name + " has " + std::to_string(fields) + " stage_content rows, more than the " +
                             std::to_string(RaceValueBounds::MaxFieldsPerStage) + " a race takes");
        if (auto why =
                RaceValueBounds::UndecidableBecause(stages.at(r, "npc_id_list").get<std::string>(), fields))
            errors.push_back(name + " cannot be decided: " + *why);
    }
    return errors;
}

}  // namespace tools
