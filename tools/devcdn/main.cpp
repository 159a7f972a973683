// devcdn: serves the published master files and answers the geo look-up on 127.0.0.1.
#include <pthread.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tools/common/ArgList.h"
#include "tools/common/AssetsPath.h"
#include "tools/common/Deployment.h"
#include "tools/common/DevCdnServer.h"

namespace {

// The defaults named here (build/cdn, JP, 13) stand again as literals in main, so a change has to
// be made in both places.
constexpr const char* kHelp =
    "usage: devcdn [options]\n"
    "\n"
    "A local content network and geo service on 127.0.0.1, for development and play:\n"
    "  GET /voltkin/...      files of ROOT (the tree that masterpack writes); any query such as\n"
    "                        the game's ?t=... is ignored\n"
    "  GET /api/gkeae        {\"c\": COUNTRY, \"r\": REGION}\n"
    "Prints \"devcdn: listening on http://127.0.0.1:PORT/\" once it accepts connections, and runs\n"
    "until SIGINT or SIGTERM.\n"
    "ASSETS is the assets folder found from this program's own folder (VOLTKIN_ASSETS_DIR\n"
    "overrides it); relative paths are taken from the working folder.\n"
    "\n"
    "options:\n"
    "  --root DIR        folder to serve (default build/cdn)\n"
    "  --port N          port; 0 picks any free port (default: the port of \"contentRoot\" in the\n"
    "                    deployment settings)\n"
    "  --port-file FILE  also write the bound port, in decimal, to FILE\n"
    "  --config FILE     deployment settings (default ASSETS/config/deployment.json)\n"
    "  --country CODE    country code of the geo answer (default \"devcdn\".\"country\" of the\n"
    "                    settings, else JP; VOLTKIN_DEVCDN_COUNTRY overrides the setting)\n"
    "  --region CODE     region code of the geo answer (default \"devcdn\".\"region\", else 13;\n"
    "                    VOLTKIN_DEVCDN_REGION overrides the setting)\n"
    "  --verbose         log every request to stderr\n"
    "  --help, -h        this text\n";

// A setting that is present but not a string, such as a region written as the number 13, gives a
// null pointer here and so the fallback.
std::string Setting(const nlohmann::json& settings, const char* group, const char* key,
                    const char* fallback) {
    if (settings.contains(group) && settings[group].is_object()) {
        if (const auto* s = settings[group][key].get_ptr<const std::string*>()) return *s;
    }
    return fallback;
}

}  // namespace

// Settles the options, the root folder and the port, binds, and then serves on a second thread
// while the main thread waits for a signal. The exit code is 2 when the options and settings give
// no usable setup, 1 when the root, the binding, the port file or the serving fails, and 0 after
// an orderly stop.
int main(int argc, char** argv) {
    tools::ArgList args(argc, argv);
    // Help is handled before the errors are looked at, so it answers with 0 even beside a faulty
    // option.
    if (args.Flag("--help") || args.Flag("-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    const std::string root = args.Value("--root").value_or("build/cdn");
    const std::optional<std::string> portArg = args.Value("--port");
    const std::optional<std::string> portFile = args.Value("--port-file");
    const std::optional<std::string> configArg = args.Value("--config");
    const std::optional<std::string> country = args.Value("--country");
    const std::optional<std::string> region = args.Value("--region");
    const bool verbose = args.Flag("--verbose");
    if (const auto errors = args.Errors(); !errors.empty()) {
        for (const std::string& e : errors) std::fprintf(stderr, "devcdn: %s\n", e.c_str());
        std::fputs("try devcdn --help\n", stderr);
        return 2;
    }

    // Serving a folder that is not there would answer every request with 404 and hide why.
    std::error_code rootError;
    // status follows links, so a link to a folder is accepted as the root. One call feeds both the
    // test and the reason printed.
    const std::filesystem::file_status rootStatus = std::filesystem::status(root, rootError);
    if (!std::filesystem::is_directory(rootStatus)) {
        const std::string why = std::filesystem::exists(rootStatus) ? "not a folder"
                                : rootError                         ? rootError.message()
                                                                    : "no such folder";
        std::fprintf(stderr, "devcdn: --root %s: %s\n", root.c_str(), why.c_str());
        return 1;
    }

    // The settings are optional when the command line gives everything.
    nlohmann::json settings = nlohmann::json::object();
    // With port, country and region all given the settings file is not read at all, even when
    // --config names one.
    const bool needSettings = !portArg || !country || !region;
    const tools::AssetsPath config = tools::InAssets("config/deployment.json", configArg);
    if (needSettings) {
        std::vector<std::string> errors{config.error};
        if (!config.path.empty()) {
            tools::DeploymentLoad deployment = tools::LoadDeployment(config.path);
            if (deployment.settings.is_object()) settings = std::move(deployment.settings);
            errors = std::move(deployment.errors);
        }
        // Faults in the settings are printed only when the port has to come from them. Country and
        // region have fallbacks, so with --port given a missing settings file passes in silence.
        if (!portArg) {
            for (const std::string& e : errors) std::fprintf(stderr, "devcdn: %s\n", e.c_str());
        }
    }

    int port = -1;
    if (portArg) {
        const std::optional<int> p = tools::ParsePort(*portArg);
        if (!p) {
            std::fprintf(stderr, "devcdn: --port must be a number from 0 to 65535\n");
            return 2;
        }
        port = *p;
    } else {
        // settings is an object at this point, so a missing "contentRoot" is added as null;
        // get_ptr then gives a null pointer, and that ends in the message below like an address
        // without a port.
        const auto* content = settings["contentRoot"].get_ptr<const std::string*>();
        const std::optional<int> p = content ? tools::PortOfAddress(*content) : std::nullopt;
        if (!p) {
            std::fprintf(stderr, "devcdn: no --port given and \"contentRoot\" of %s names no port\n",
                         config.path.empty() ? "the deployment settings" : config.path.c_str());
            return 2;
        }
        port = *p;
    }

    tools::DevCdnServer::Settings serverSettings;
    serverSettings.root = root;
    serverSettings.country = country.value_or(Setting(settings, "devcdn", "country", "JP"));
    serverSettings.region = region.value_or(Setting(settings, "devcdn", "region", "13"));
    serverSettings.logRequests = verbose;

    // Signals are taken by sigwait below, so every thread must have them blocked.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the signal mask of its creator, so this has to come before the server
    // and its thread exist. Otherwise a thread without the block could take SIGTERM and end the
    // process at once.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    tools::DevCdnServer server(serverSettings);
    const std::optional<int> bound = server.Bind(port);
    if (!bound) {
        std::fprintf(stderr, "devcdn: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    // Written after Bind, so with --port 0 the file holds the port that was really picked. It is
    // also complete before the "listening" line appears.
    if (portFile) {
        std::ofstream f(*portFile, std::ios::trunc);
        f << *bound << '\n';
        if (!f) {
            std::fprintf(stderr, "devcdn: cannot write %s\n", portFile->c_str());
            return 1;
        }
    }

    bool ok = true;
    std::thread serving([&] {
        // The signal sent after Run is blocked in the threads here, so it stays pending until
        // sigwait takes it, even if serving ends before the main thread gets there. After an
        // orderly stop it is merely left pending and does not change the exit code.
        ok = server.Run();
        // Wake the waiting main thread when serving ends on its own.
        kill(getpid(), SIGTERM);
    });
    std::printf("devcdn: serving %s, geo answer c=%s r=%s\n", root.c_str(), serverSettings.country.c_str(),
                serverSettings.region.c_str());
    std::printf("devcdn: listening on http://127.0.0.1:%d/\n", *bound);
    // Output to a pipe is held in a buffer, so without the flush a program waiting for the
    // "listening" line would not see it while the server runs.
    std::fflush(stdout);

    int sig = 0;
    sigwait(&stopSignals, &sig);
    server.Stop();
    // ok is written by the serving thread and may be read only after this join, which also has to
    // happen before the thread object is destroyed.
    serving.join();
    if (!ok) {
        std::fprintf(stderr, "devcdn: the server stopped with an error\n");
        return 1;
    }
    return 0;
}
