#pragma once
// The voltkin program: command-line options and the App it runs. main() stays a few lines; the
// game plugs its scenes and content into buildRun().
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/AppConfig.h"

namespace app {

struct Options {
    bool help = false;  // print the usage and end
    bool headless = false;
    std::optional<int64_t> frames;  // headless: stop after this many frames
    std::string dataDir;
    uint64_t seed = 1;
    std::string sdkScript;  // empty: sim_sdk.json of the data folder, when it exists
    bool log = false;
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseOptions(int argc, const char* const* argv);
const char* usage();
engine::AppConfig configFor(const Options& o);
// Runs the program; returns the exit code.
int runVoltkin(const Options& o);

}  // namespace app
