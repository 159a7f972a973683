#pragma once
// The values of a master the race could not run on (RaceValueBounds): a Parameter value outside
// its range, an Npc row's speed of 0 or less, a stage with more content rows than a race takes,
// or one whose race could never be decided. The race would fall back or cap; a master meant for
// publishing must not need it.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace tools {

// One line per refused value, naming the table, the row and the key; empty when all are sane.
// `tables` are validated tables (table name -> array), as LoadMasterSet gives them.
std::vector<std::string> CheckRaceValues(const std::map<std::string, nlohmann::json>& tables);

}  // namespace tools
