/*
 * Turns the command line into a run of the game and its exit code. parseOptions fills an Options
 * value or gives an error, configFor carries part of it into the engine's configuration, and
 * runVoltkin acts on the rest. The order in runVoltkin matters: checks that need no engine come
 * first, then the App, the window, the game runtime and the first scene, and last the frame hooks
 * and the frame loop. Steps after the App is built reach it through its static functions, so they
 * cannot be moved above it.
 */
#include "app/Launch.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "app/ScriptedInput.h"
#include "app/StartupRun.h"
#include "engine/core/App.h"
#include "engine/core/AssetsDir.h"
#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/window/SdlWindow.h"
#include "engine/window/WindowedMode.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/debugmenu/content/DebugMenuInstaller.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdkscreens/SdkScreens.h"
#include "tools/player/AutoPlayer.h"

namespace app {
namespace {
// The whole string has to be the number: from_chars stops at the first character it cannot use, so
// "12x" leaves p at the x and fails. Blanks, a leading plus sign and values too large for T fail
// as well, and an unsigned T takes no minus sign.
template <class T>
bool parseNumber(std::string_view s, T& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

const char* usage() {
    return "usage: voltkin [options]\n"
           "\n"
           "Runs the whole game: in a window where one can be opened, else with --headless. The\n"
           "\"Loading\" scene runs the start-up (local data, remote configuration, master data, region\n"
           "look-up, the consents the region asks for, the SDKs) and loads \"InGame\": the home panel,\n"
           "the race, the clear or game-over panel, the popups after it and the next stage, for as long\n"
           "as the player plays. It prints each start-up step (start-up:), each popup opened (popup:),\n"
           "each scene loaded (scene: InGame stage=N) and each race's result (result: Clear stage=1\n"
           "coins=145). Windowed, the mouse is the finger; headless, only --input or --autoplay presses\n"
           "anything, so without them a run waits at the first popup. A start-up that ends on its error\n"
           "or forced-update popup exits 1 (headless at once, with the popup's text and the cause on\n"
           "standard error); exit 2 for a bad option or input script; otherwise the run goes on until\n"
           "the window is closed or --frames N frames have run (exit 0).\n"
           "\n"
           "options:\n"
           "  --headless         run without a window: fixed 1/60 s frames, virtual clock\n"
           "  --frames N         stop after N frames (N >= 0)\n"
           "  --autoplay         the built-in player plays: answers each popup with its affirmative\n"
           "                     button, taps Start (never the boost), drives the race, leaves each\n"
           "                     result panel by Next, takes no roulette or ad offer, and closes the\n"
           "                     ad screens of the window\n"
           "  --input FILE       input script, one event a line: \"FRAME tap NAME\" (the centre of the\n"
           "                     active, interactable UI object named NAME), \"FRAME press|move|release\n"
           "                     X Y\" (screen pixels from the bottom left), \"FRAME joystick X Y\",\n"
           "                     \"FRAME key CODE\"; '#' starts a comment line\n"
           "  --screenshot=F:P   write a PNG of frame F (>= 1) to P and go on (windowed; repeatable)\n"
           "  --data-dir DIR     persistent data folder (default $XDG_DATA_HOME/voltkin-race, else\n"
           "                     ~/.local/share/voltkin-race)\n"
           "  --seed S           master random seed (unsigned, default 1)\n"
           "  --sdk-script FILE  scripted outcomes of the simulated SDKs (default: sim_sdk.json in the\n"
           "                     data folder, when it exists)\n"
           "  --log              turn the engine log on (VOLTKIN_LOG=debug does too)\n"
           "  --check-display    exit 0 when a window can be opened here, else print why and exit 1\n"
           "  --debug-menu       show the developer debug menu (the dev build always shows it): its\n"
           "                     DEBUG button, keys 1-9 to open a menu, Space to close, R to reload\n"
           "  --help, -h         this text\n"
           "\n"
           "environment:\n"
           "  VOLTKIN_ASSETS_DIR    the assets folder (default: found from this program's own folder)\n"
           "  VOLTKIN_CONTENT_ROOT, VOLTKIN_GEO_ROOT, VOLTKIN_MASTER_MASK, ...\n"
           "                        override the deployment settings of ASSETS/config/deployment.json\n"
           "                        (every variable is listed in assets/config/README.md)\n";
}

// Stops at the first bad argument and returns its error with no options. A repeated option
// overwrites the earlier value, except --screenshot, which adds to the list.
ParseResult parseOptions(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        std::string_view value;
        bool hasValue = false;
        // Only arguments starting with two dashes are split, and at the first equals sign, so
        // "--data-dir=a=b" gives the value "a=b". The value is cut out before arg is shortened,
        // because both are views of the same text.
        if (const size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            hasValue = true;
        }
        // An inline value wins, even an empty one; otherwise the next argument is consumed by
        // moving i, whatever it looks like: "--input --log" takes "--log" as the file name. Call
        // it once per option, since a second call would swallow another argument.
        auto needValue = [&](std::string_view name) -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) return false;
            value = argv[++i];
            (void)name;
            return true;
        };
        // The plain switches insist on having no value, so "--log=1" matches none of them and ends
        // as an unknown option.
        if ((arg == "--help" || arg == "-h") && !hasValue) {
            o.help = true;
        } else if (arg == "--headless" && !hasValue) {
            o.headless = true;
        } else if (arg == "--log" && !hasValue) {
            o.log = true;
        } else if (arg == "--check-display" && !hasValue) {
            o.checkDisplay = true;
        } else if (arg == "--debug-menu" && !hasValue) {
            o.debugMenu = true;
        } else if (arg == "--autoplay" && !hasValue) {
            o.autoplay = true;
        } else if (arg == "--input") {
            if (!needValue(arg) || value.empty()) return {std::nullopt, "--input needs a script file"};
            o.inputFile = std::string(value);
        } else if (arg == "--screenshot") {
            if (!needValue(arg)) return {std::nullopt, "--screenshot needs FRAME:PATH"};
            // The first colon separates frame and path, so "120:out/a:b.png" means frame 120 and
            // path "out/a:b.png".
            const size_t colon = value.find(':');
            Screenshot shot;
            // The missing colon is tested first, because the later tests compute with its
            // position. The last test refuses an empty path: in "5:" the colon is at 1 and the
            // size is 2.
            if (colon == std::string_view::npos || !parseNumber(value.substr(0, colon), shot.frame) ||
                shot.frame < 1 || colon + 1 >= value.size())
                return {std::nullopt, "--screenshot needs FRAME:PATH with a frame >= 1"};
            shot.path = std::string(value.substr(colon + 1));
            o.screenshots.push_back(std::move(shot));
        } else if (arg == "--frames") {
            // Signed, so that "-1" parses and is then refused by the range test; zero is accepted.
            int64_t n = 0;
            if (!needValue(arg) || !parseNumber(value, n) || n < 0)
                return {std::nullopt, "--frames needs a whole number >= 0"};
            o.frames = n;
        } else if (arg == "--seed") {
            uint64_t s = 0;
            if (!needValue(arg) || !parseNumber(value, s))
                return {std::nullopt, "--seed needs an unsigned number"};
            o.seed = s;
        } else if (arg == "--data-dir") {
            if (!needValue(arg) || value.empty()) return {std::nullopt, "--data-dir needs a folder"};
            o.dataDir = std::string(value);
        } else if (arg == "--sdk-script") {
            if (!needValue(arg) || value.empty()) return {std::nullopt, "--sdk-script needs a file"};
            o.sdkScript = std::string(value);
        } else {
            // Quotes argv[i] rather than arg, which has lost any "=value" by now. No branch
            // leading here has called needValue, so i still points at the offending argument.
            return {std::nullopt, "unknown option " + std::string(argv[i])};
        }
    }
    // Two players would steer against each other.
    if (o.autoplay && !o.inputFile.empty())
        return {std::nullopt, "--autoplay and --input cannot be used together"};
    return {o, {}};
}

// The frame limit, screenshots, input script, autoplay and debug menu have no place in this
// configuration; runVoltkin applies them itself. It also fills in assetsDir, which is not known
// yet here.
engine::AppConfig configFor(const Options& o) {
    engine::AppConfig c;
    c.mode = o.headless ? engine::AppMode::Headless : engine::AppMode::Windowed;
    c.seed = o.seed;
    c.dataDir = o.dataDir;
    c.simSdkFile = o.sdkScript;
    c.log = o.log;
    return c;
}

// NDEBUG decides at compile time: with it defined the option counts, without it the answer is true
// whatever the options say.
bool debugMenuShown(const Options& o) {
#ifdef NDEBUG
    return o.debugMenu;
#else
    (void)o;
    return true;
#endif
}

// Gives 2 for an unusable input script, 1 for a failed start, and otherwise the code worked out
// after the loop. The help flag is not looked at here.
int runVoltkin(const Options& o) {
    // Answers and ends before any asset look-up, data folder or App is involved. The reason goes
    // to standard output, since it is the result asked for.
    if (o.checkDisplay) {
        std::string why;
        if (engine::window::displayAvailable(&why)) return 0;
        std::printf("%s\n", why.c_str());
        return 1;
    }
    // A script that cannot be used ends the run before anything starts, as a bad option does.
    tools::player::InputFileLoad script;
    if (!o.inputFile.empty()) {
        // The frame limit goes along so that the loader knows the last frame the run will reach.
        script = ScriptedInput::Load(o.inputFile, o.frames);
        if (!script.script) {
            std::fprintf(stderr, "voltkin: %s\n", script.error.c_str());
            return 2;
        }
    }
    // Looked up before the App is built, because its configuration has to hold the folder already.
    const engine::AssetsLookup assets = engine::findAssetsDir();
    if (assets.dir.empty()) return startUpFailed(assets.error);
    // The game switches its log off at start-up; --log keeps it on.
    engine::log::setEnabled(false);
    if (!o.headless) engine::window::install();
    engine::AppConfig config = configFor(o);
    config.assetsDir = assets.dir;
    // A local object, so the App lives until this function returns, on the early returns below as
    // well.
    engine::App app(config);
    // Two copies on one data folder would ruin it: the second ends before reading anything there.
    if (engine::App::dataDirInUse())
        return startUpFailed("another voltkin is using the data folder " +
                             engine::App::intendedDataDir().string());
    if (!o.headless && !app.openWindow()) return 1;
    std::string sdkError;
    if (!game::InstallRuntime(&sdkError)) return startUpFailed(sdkError);
    // This inner script is the path of the SDK script and hides the input script of the same name
    // only inside this if. The outer one is untouched and is moved into ScriptedInput further
    // down.
    if (const auto script = platform::sdk::scriptFor(engine::App::dataDir(), config.simSdkFile);
        !script.empty())
        sayStartUp("simulated SDKs scripted by " + script.string());
    if (!o.headless) platform::sdkscreens::install();
    // Done before startGame, which asks for the first scene.
    game::content::RegisterAll();
    if (!startGame(o.headless)) return 1;
    if (debugMenuShown(o)) DebugMenu::DebugMenuInstaller::Install();
    // Screenshots, scripted input and the built-in player are all set up before the first step, so
    // that events for the earliest frames are not missed.
    requestScreenshots(o.screenshots);
    if (!o.inputFile.empty()) ScriptedInput::Install(std::move(script));
    if (o.autoplay) tools::player::AutoPlayer::Install();
    // Tests whether a limit was given, not its value: --frames 0 steps no frame and goes straight
    // to the closing line, while no --frames at all runs until something asks to quit. With a
    // limit, a quit request still ends the loop early.
    if (o.frames) {
        for (int64_t i = 0; i < *o.frames && !engine::App::quitRequested(); ++i) app.step();
    } else {
        while (!engine::App::quitRequested()) app.step();
    }
    // Prints the engine's own frame count, not the limit, so a run that quit early shows how far
    // it got. The cast matches %lld, as int64_t is not long long on every platform.
    std::printf("frames=%lld\n", static_cast<long long>(engine::Time::frame()));
    std::fflush(stdout);
    // A start-up that ended on its error popup fails the run however the run ends.
    return startUpEndedOnFailure() ? 1 : engine::App::exitCode();
}

// Needs the App to exist, since it asks it for the mode. An empty list adds no hook.
void requestScreenshots(const std::vector<Screenshot>& shots) {
    if (shots.empty()) return;
    // Only a warning: the run goes on and its exit code is not affected.
    if (engine::App::headless()) {
        std::fprintf(stderr, "voltkin: --screenshot needs the window; ignored with --headless\n");
        return;
    }
    // The list is captured by copy, because the hook is called in later frames and must not depend
    // on the caller's vector. Each call compares every entry with the current frame, so the list
    // needs no order and two paths may name the same frame. A frame the run never reaches leaves
    // its entry unused.
    engine::addFrameHook(engine::Phase::LateUpdate, engine::frameOrder::CommandLineCaptures, [shots] {
        for (const auto& s : shots)
            if (s.frame == engine::Time::frame()) engine::Screen::capture(s.path);
    });
}

}  // namespace app
