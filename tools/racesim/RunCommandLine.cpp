/*
 * Turns the argument list into RaceOptions, runs one race or a batch with them, and maps what
 * happened to an exit status. The options are checked before any file is opened for writing or any
 * race is built, so a bad one ends with status 2 and leaves an existing trace file as it was.
 * After that the master tables are located, and control goes either to RaceBatch or to RunRace
 * with an optional trace stream. Results go to out, complaints to err.
 */
#include "tools/racesim/RunCommandLine.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Text.h"
#include "tools/common/ArgList.h"
#include "tools/common/AssetsPath.h"
#include "tools/common/MasterPack.h"
#include "tools/racesim/BatchReport.h"
#include "tools/racesim/FairPlayer.h"
#include "tools/racesim/RaceBatch.h"
#include "tools/racesim/RaceSim.h"

namespace tools::racesim {

namespace {

// The defaults quoted here are plain text repeating RaceOptions (7200 frames, seed 1, prd,
// racesim); a default changed there has to be changed here as well.
constexpr const char* kHelp =
    "usage: racesim --stage ID [options]\n"
    "       racesim --races N [--seed S] [--source DIR] [--env ENV] [--log]\n"
    "\n"
    "Builds the race of stage ID (an id of the Stage table) from the master tables and runs it\n"
    "headless, the player driven by an input script or by the built-in player (which collects its\n"
    "own blocks until it carries what its lane's next machine needs, enters it, and heads for the\n"
    "goal). Prints the outcome line \"outcome=<Win|Lose|None> winner=<id or -> seconds=<s>\".\n"
    "ASSETS is the assets folder found from this program's own folder (VOLTKIN_ASSETS_DIR\n"
    "overrides it); relative paths are taken from the working folder.\n"
    "\n"
    "--races N plays N races in a row in one process as a player plays them: the game's start-up\n"
    "on a temporary data folder (the policy agreed, the master tables served from memory), the\n"
    "home, clear and game-over panels and popups answered through the UI, each race driven by the\n"
    "fair player; a loss replays its stage. It prints the fair player's policy, one line per race\n"
    "and the summary line \"races=<n> wins=<n> win_rate=<x> win_rate_order3plus=<x>\n"
    "max_seconds=<s> capped=<n> over_120=<n> max_still_seconds=<s> kinds_missing=<list>\n"
    "rss_first_mb=<x> rss_last_mb=<y>\" (resident sizes: the largest after a race over races\n"
    "21-120 and over the last 100). A race still running after 600 s of game time is capped.\n"
    "\n"
    "options:\n"
    "  --stage ID       the stage to race\n"
    "  --races N        N races in a row (not with --stage); --frames caps each race, at most\n"
    "                   and by default 36000 (600 s)\n"
    "  --seed S         master seed of the random streams (default 1)\n"
    "  --player P       who steers without --input: builtin (default) or fair, a player with a\n"
    "                   thumb's limits that takes the race's ad items; fair prints its policy\n"
    "                   first and the race's line (blocks at the goal, bonus rate, longest\n"
    "                   stand in Normal) after the outcome line\n"
    "  --input FILE     input script: lines \"FRAME joystick X Y\", \"FRAME press|move|release X Y\",\n"
    "                   \"FRAME key CODE\" ('#' starts a comment); at most 64 MiB, frames within\n"
    "                   the frame cap\n"
    "  --trace FILE     writes the trace: one JSON object per line (frame, runner state changes,\n"
    "                   block counts, field levels, each runner's position once a game second,\n"
    "                   race states, broker messages), then the outcome line; not the input file\n"
    "  --frames N       frame cap (default 7200: 120 s of game time)\n"
    "  --user-id ID     the player's user id (default racesim)\n"
    "  --source DIR     master tables (default ASSETS/master)\n"
    "  --env ENV        master-data environment whose tables are read: dev, stg, prd or\n"
    "                   testA..testO (default prd)\n"
    "  --window         runs the race in a window, to watch it (frame times are measured, so\n"
    "                   its trace is not reproducible)\n"
    "  --screenshot F:P writes a PNG of race frame F (>= 1) to P; implies --window; repeatable\n"
    "                   (--screenshot=F:P also works)\n"
    "  --log            the engine's log on stderr\n"
    "  --help, -h       this text\n"
    "\n"
    "exit status: 0 the race (every race of --races) ended in Win or Lose, 2 capped before a\n"
    "result (None), 1 the stage or the start-up cannot be built or a file cannot be read or\n"
    "written in full (with a message), 2 also for a bad option.\n";

// The number must fill the whole string: "12x" stops at the x and fails, as do an empty string, a
// leading "+" and a value too large for T. A failed parse may still have written v ("12x" leaves
// 12), so callers must not use it then.
template <class T>
bool Parse(const std::string& s, T& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// "--name=value" as "--name value", for the options written the way voltkin's are.
std::vector<std::string> SplitEquals(const std::vector<std::string>& args) {
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const size_t eq = a.find('=');
        // The program's name at index 0 stays whole even if it holds "=". Only the first "="
        // splits, so "--input=a=b" becomes "--input" and "a=b"; "--stage=" yields an empty value,
        // which Parse then refuses.
        if (i > 0 && a.rfind("--", 0) == 0 && eq != std::string::npos) {
            out.push_back(a.substr(0, eq));
            out.push_back(a.substr(eq + 1));
        } else {
            out.push_back(a);
        }
    }
    return out;
}

// Splits at the first colon, so the path may hold more of them: "60:C:/a.png" is frame 60 and path
// "C:/a.png". "5:" fails for want of a path and ":a.png" for want of a frame.
bool ParseShot(const std::string& s, RaceOptions::Screenshot& shot) {
    const size_t colon = s.find(':');
    if (colon == std::string::npos || colon + 1 >= s.size()) return false;
    if (!Parse(s.substr(0, colon), shot.frame) || shot.frame < 1) return false;
    shot.path = s.substr(colon + 1);
    return true;
}

// Both name one file (a link, or the same path written two ways).
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    // With the error code a file that does not exist gives false instead of an exception, which is
    // the usual case for a trace not yet written.
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& argsIn, std::ostream& out, std::ostream& err) {
    // An empty list still gets a program name, so that index 0 is never taken for an option.
    std::vector<std::string> split =
        SplitEquals(argsIn.empty() ? std::vector<std::string>{"racesim"} : argsIn);
    std::vector<char*> argp;
    // These pointers lead into the strings of split, which must therefore stay alive and unchanged
    // while args is in use.
    for (auto& a : split) argp.push_back(a.data());
    tools::ArgList args(static_cast<int>(argp.size()), argp.data());
    // Help comes before every check, so it is printed even beside options that are wrong.
    if (args.Flag("--help") || args.Flag("-h")) {
        out << kHelp;
        return 0;
    }
    RaceOptions options;
    options.log = args.Flag("--log");
    options.windowed = args.Flag("--window");
    const std::vector<std::string> shots = args.Values("--screenshot");
    const auto stage = args.Value("--stage");
    const auto races = args.Value("--races");
    const auto seed = args.Value("--seed");
    const auto frames = args.Value("--frames");
    const auto trace = args.Value("--trace");
    const auto player = args.Value("--player");
    options.inputFile = args.Value("--input");
    if (auto id = args.Value("--user-id")) options.userId = *id;
    const auto source = args.Value("--source");
    if (auto env = args.Value("--env")) options.env = *env;
    // Used as "return bad(...)", so only the first complaint is printed. Its status 2 is shared
    // with a capped race; the message on err tells them apart.
    auto bad = [&err](const std::string& why) {
        err << "racesim: " << why << "\ntry racesim --help\n";
        return 2;
    };
    // Asked after the options have been read and before their values are judged, so a complaint
    // about the arguments themselves comes first.
    if (const auto errors = args.Errors(); !errors.empty()) return bad(errors.front());
    if (stage && races) return bad("--stage and --races are exclusive: one race or a batch");
    int raceCount = 0;
    if (races && (!Parse(*races, raceCount) || raceCount <= 0)) return bad("--races needs a positive number");
    // Also catches a command line with neither --stage nor --races.
    if (!races && (!stage || !Parse(*stage, options.stageId))) return bad("--stage needs a stage id");
    if (races && (player || options.inputFile || trace || options.windowed))
        return bad("--races drives every race with the fair player, headless, untraced");
    // The seed is unsigned, so "-1" is refused here and does not wrap to a huge number.
    if (seed && !Parse(*seed, options.seed)) return bad("--seed needs a whole number");
    if (frames && (!Parse(*frames, options.frames) || options.frames <= 0))
        return bad("--frames needs a positive number");
    if (player && *player != "builtin" && *player != "fair")
        return bad("--player needs builtin or fair, not " + *player);
    if (player && *player == "fair") options.player = PlayerKind::Fair;
    // Even "--player builtin", which names the default, is refused beside --input: the test is
    // whether the option was given, not its value.
    if (player && options.inputFile) return bad("--player and --input both steer the player; give one");
    const auto& envs = tools::KnownEnvironments();
    if (std::find(envs.begin(), envs.end(), options.env) == envs.end())
        return bad("--env " + options.env +
                   " is not a master-data environment (dev, stg, prd, testA..testO)");
    for (const std::string& s : shots) {
        RaceOptions::Screenshot shot;
        if (!ParseShot(s, shot)) return bad("--screenshot needs FRAME:PATH with a frame >= 1");
        options.screenshots.push_back(std::move(shot));
        options.windowed = true;
    }
    // Opening the trace empties it: it must not be the script still to be read.
    if (trace && options.inputFile && SameFile(*trace, *options.inputFile))
        return bad("--trace and --input name the same file " + *trace);
    const tools::AssetsPath tables = tools::InAssets("master", source);
    if (tables.path.empty()) {
        err << "racesim: " << tables.error << "\n";
        return 1;
    }
    options.source = tables.path;

    if (races) {
        out << FairPlayer::Policy() << "\n";
        // Without --frames the single race's default of 7200 would cap the batch too. The batch's
        // cap is in seconds, taken at 60 frames each: 600 s gives 36000.
        if (!frames) options.frames = static_cast<int64_t>(RaceBatch::kCapSeconds * 60);
        RaceBatch batch(options, raceCount, out);
        const int code = batch.Run();
        // Only status 1 carries an error text; a batch that returns 2 passes through without a
        // message.
        if (code == 1) err << "racesim: " << batch.Error() << "\n";
        return code;
    }
    std::ofstream file;
    if (trace) {
        // Opened before the race, so a path that cannot be written fails at once and not after a
        // whole run. The stream is declared outside the block because RunRace writes to it later.
        file.open(*trace, std::ios::binary | std::ios::trunc);
        if (!file) {
            err << "racesim: cannot write " << *trace << "\n";
            return 1;
        }
    }
    const bool fair = options.player == PlayerKind::Fair;
    if (fair) out << FairPlayer::Policy() << "\n";
    const RaceResult r = RunRace(options, trace ? &file : nullptr);
    // A race with an error prints no outcome line, though the trace file has already been emptied
    // and may hold some lines.
    if (!r.error.empty()) {
        err << "racesim: " << r.error << "\n";
        return 1;
    }
    // Same format as RaceTrace::OutcomeLine, built here from the result; change the two together.
    // Runner 0 is a real winner and prints "0", only a negative id prints "-".
    out << "outcome=" << r.outcome << " winner=" << (r.winner >= 0 ? std::to_string(r.winner) : "-")
        << " seconds=" << engine::text::fixed(r.seconds, 3) << "\n";
    if (fair) out << RaceLine(1, options.stageId, options.stageId, r) << "\n";
    if (trace) {
        // Closing flushes what is still buffered, so the check has to follow it: a disk that fills
        // at the last write shows only now. Earlier write errors stay set in the stream and are
        // caught too. The status is then 1, although the outcome line has been printed.
        file.close();
        if (file.fail()) {
            err << "racesim: the trace could not be written in full to " << *trace << "\n";
            return 1;
        }
    }
    return r.exitCode;
}

}  // namespace tools::racesim
