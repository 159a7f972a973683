// masterpack: publishes the master tables of assets/master as the content network serves them.
#include <cstdio>
#include <string>

#include "tools/common/ArgList.h"
#include "tools/common/AssetsPath.h"
#include "tools/common/Deployment.h"
#include "tools/common/MasterPack.h"

namespace {

// Typed by hand and shared with nothing: main parses the options itself, so a new option, or a
// changed default such as build/cdn, has to be edited both here and there.
constexpr const char* kHelp =
    "usage: masterpack [options]\n"
    "\n"
    "Reads the master tables (one JSON file per table) and writes the published master files:\n"
    "  OUT/voltkin/master/ENV/version.json.encrypted.zip\n"
    "  OUT/voltkin/master/ENV/APPVERSION_and_game.json.encrypted.zip   (ENV stg and prd)\n"
    "  OUT/voltkin/master/ENV/game.json.encrypted.zip                  (every other ENV)\n"
    "Each archive holds one entry whose text is scrambled with the configured mask.\n"
    "OUT/voltkin/master is replaced as a whole.\n"
    "ASSETS is the assets folder found from this program's own folder (VOLTKIN_ASSETS_DIR\n"
    "overrides it); relative paths are taken from the working folder.\n"
    "\n"
    "options:\n"
    "  --source DIR    table files (default ASSETS/master); DIR/env/ENV/TABLE.json replaces a\n"
    "                  table for one environment\n"
    "  --out DIR       root of the published tree (default build/cdn)\n"
    "  --config FILE   deployment settings holding \"masterMask\" (default ASSETS/config/deployment.json;\n"
    "                  VOLTKIN_MASTER_MASK overrides it)\n"
    "  --mask N        scrambling mask 1..255 (decimal or 0x..), instead of the configured one\n"
    "  --env ENV       publish only this environment (repeatable; default: dev, stg, prd, testA..testO)\n"
    "  --check         validate the tables and build everything in memory, write nothing\n"
    "  --quiet         print only errors\n"
    "  --help, -h      this text\n";

}  // namespace

// Works through options, source folder, mask, build and write in that order, and stops at the
// first stage that reports errors. A bad command line or a bad --mask ends with 2; a missing
// folder, faulty settings, faulty tables or a failed write end with 1. Messages go to stderr with
// the program's name in front, so stdout carries just the help or the file list.
int main(int argc, char** argv) {
    tools::ArgList args(argc, argv);
    // Asked before the argument errors are looked at, so --help next to a mistyped option still
    // prints the help and returns 0.
    if (args.Flag("--help") || args.Flag("-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const std::optional<std::string> sourceArg = args.Value("--source");
    const std::string out = args.Value("--out").value_or("build/cdn");
    const std::optional<std::string> configArg = args.Value("--config");
    const std::optional<std::string> maskArg = args.Value("--mask");
    const std::vector<std::string> envs = args.Values("--env");
    const bool check = args.Flag("--check");
    const bool quiet = args.Flag("--quiet");
    // Checked before any folder is looked up, so a mistyped command line reads and writes nothing.
    if (const auto errors = args.Errors(); !errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "masterpack: %s\n", e.c_str());
        std::fputs("try masterpack --help\n", stderr);
        return 2;
    }
    // An empty path is how the lookup reports failure; the reason is then in error.
    const tools::AssetsPath source = tools::InAssets("master", sourceArg);
    if (source.path.empty()) {
        std::fprintf(stderr, "masterpack: %s\n", source.error.c_str());
        return 1;
    }

    // A mask on the command line wins, and the deployment file is then not opened at all, so
    // --mask also works where that file is missing.
    std::optional<std::uint8_t> mask;
    if (maskArg) {
        // Wrapped as a JSON string so that the option and the masterMask setting go through the
        // same parser.
        mask = tools::ParseMask(nlohmann::json(*maskArg));
        if (!mask) {
            std::fprintf(stderr, "masterpack: --mask must be a whole number from 1 to 255\n");
            return 2;
        }
    } else {
        const tools::AssetsPath config = tools::InAssets("config/deployment.json", configArg);
        if (config.path.empty()) {
            std::fprintf(stderr, "masterpack: %s\n", config.error.c_str());
            return 1;
        }
        const tools::DeploymentLoad deployment = tools::LoadDeployment(config.path);
        for (const std::string& e : deployment.errors) std::fprintf(stderr, "masterpack: %s\n", e.c_str());
        if (!deployment.errors.empty()) return 1;
        mask = tools::ParseMask(deployment.settings["masterMask"]);
    }

    // The whole set is built in memory before anything is written, so an error in one table leaves
    // the published tree as it was. Without --env the list is empty, which the help text describes
    // as the full set of environments.
    tools::PackResult result = tools::BuildPublishedFiles(source.path, *mask, envs);
    for (const std::string& e : result.errors) std::fprintf(stderr, "masterpack: %s\n", e.c_str());
    if (!result.errors.empty()) return 1;

    // --check skips just the write: the tables have been read and the archives built exactly as
    // for a real run, with the same errors and exit codes.
    if (!check) {
        const std::vector<std::string> errors = tools::WritePublishedFiles(out, result.files);
        for (const std::string& e : errors) std::fprintf(stderr, "masterpack: %s\n", e.c_str());
        if (!errors.empty()) return 1;
    }
    if (!quiet) {
        // The paths in the result are relative to the output root. For the dev environment a check
        // prints "checked voltkin/master/dev/game.json.encrypted.zip", and a real run with the
        // default root prints "build/cdn/voltkin/master/dev/game.json.encrypted.zip", both
        // followed by the size.
        for (const tools::PublishedFile& f : result.files)
            std::printf("%s%s (%zu bytes)\n", check ? "checked " : "",
                        (check ? f.path : out + "/" + f.path).c_str(), f.bytes.size());
    }
    return 0;
}
