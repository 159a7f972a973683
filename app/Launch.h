#pragma once
// The voltkin program: command-line options and the App it runs. main() stays a few lines; the
// game plugs its scenes and content into buildRun().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AppConfig.h"

namespace app {

struct Screenshot {
    int64_t frame = 0;
    std::string path;
};

struct Options {
    bool help = false;  // print the usage and end
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::string dataDir;
    uint64_t seed = 1;
    std::string sdkScript;  // empty: sim_sdk.json of the data folder, when it exists
    bool log = false;
    std::vector<Screenshot> screenshots;  // windowed: PNGs of these frames
    bool checkDisplay = false;            // only tell whether a window can be opened here
    bool debugMenu = false;               // the developer debug menu in a release build
    std::string inputFile;                // a script of taps, pointer, key and joystick events
    bool autoplay = false;                // the built-in player plays
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // set when options is empty
};

ParseResult parseOptions(int argc, const char* const* argv);
const char* usage();
engine::AppConfig configFor(const Options& o);
// The dev build always has the debug menu; a release build only with --debug-menu.
bool debugMenuShown(const Options& o);
// Runs the program; returns the exit code. Windowed: 1 when the window cannot be opened or fails
// while running (one line on stderr says why).
int runVoltkin(const Options& o);
// Registers the captures of --screenshot with the running App (windowed; headless says it ignores them).
void requestScreenshots(const std::vector<Screenshot>& shots);

}  // namespace app
