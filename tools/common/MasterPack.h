#pragma once
// Turns the table files of assets/master into the files the content network publishes.
//
// Layout, under the project folder "voltkin/" of the network's root:
//   master/ENV/version.json.encrypted.zip                    every environment
//   master/ENV/APPVERSION_and_game.json.encrypted.zip        "stg" and "prd", one per released
//                                                             app version of that environment
//   master/ENV/game.json.encrypted.zip                       every other environment
// Each zip holds one entry at its root: the master's JSON text {"gameMaster": {TABLE: [...]}}
// with its UTF-16 code units scrambled by the mask.
//
// Every environment uses the base tables (SOURCE/TABLE.json) unless SOURCE/env/ENV/TABLE.json
// replaces a table for it (how A/B variants and development settings are kept).
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/common/MasterSchema.h"

namespace tools {

struct PublishedFile {
    std::string path;  // relative to the network's root, e.g. "voltkin/master/prd/version.json.encrypted.zip"
    std::string entryName;  // the zip entry, e.g. "version.json.encrypted"
    std::string text;       // the plain master text (before scrambling)
    std::string bytes;      // the zip archive
};

struct PackResult {
    std::vector<PublishedFile> files;
    std::vector<std::string> errors;
};

// The master-data environments the game can ask for: dev, stg, prd, testA .. testO.
const std::vector<std::string>& KnownEnvironments();

// The tables of one environment (table name -> validated array); errors name the files.
struct MasterSet {
    std::map<std::string, nlohmann::json> tables;
    std::vector<std::string> errors;
};
MasterSet LoadMasterSet(const std::filesystem::path& source, const std::string& env);

// The JSON text of one master ({"gameMaster": {...}} with that master's tables in declaration order).
std::string MasterText(const std::map<std::string, nlohmann::json>& tables, MasterKind kind);

// Builds every published file in memory. envs empty means every known environment.
PackResult BuildPublishedFiles(const std::filesystem::path& source, std::uint8_t mask,
                               const std::vector<std::string>& envs);

// Replaces OUT/voltkin/master with the given files, each in one rename, so a server reading the
// tree meanwhile always finds every file; returns the errors.
std::vector<std::string> WritePublishedFiles(const std::filesystem::path& out,
                                             const std::vector<PublishedFile>& files);

}  // namespace tools
