// Peak memory of a start-up that downloads one game master, as a timed tool run. Prints one
// line per master file:
//
//   shipped_peak_mb=<N> exit=<code>   the tables of assets/master, accepted
//   objects_peak_mb=<N> exit=<code>   an 8 MiB entry of "{}," values (an 8 KB download)
//   numbers_peak_mb=<N> exit=<code>   an 8 MiB entry of "0," values
//
// N is the peak resident size of the whole `voltkin --headless` process (wait4's ru_maxrss) on a
// fresh data folder, against devcdn on 127.0.0.1 serving masterpack's tree with the prd game
// master replaced. Build the release programs first (voltkin, masterpack, devcdn).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Text.h"
#include "game/data/api/MasterAPIClient.h"
#include "game/deployment/DeploymentConfig.h"
#include "platform/zip/Writer.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
const fs::path kDeployment = kAssets / "config" / "deployment.json";
const fs::path kBuild = VOLTKIN_BINARY_DIR;

struct Exit {
    int code = -1;
    long peakKb = 0;
};

// Runs a program with `extraEnv` added to this one's environment, its output thrown away.
std::optional<pid_t> Start(const std::vector<std::string>& args,
                           const std::vector<std::string>& extraEnv = {}) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    for (const std::string& e : extraEnv) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    return pid;
}

Exit Finish(pid_t pid) {
    Exit out;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return out;
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    out.peakKb = usage.ru_maxrss;
    return out;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A game master whose one table holds `value` over and over, up to just under the entry cap.
std::string FloodedMaster(const std::string& value, std::uint8_t mask) {
    std::string text = R"({"gameMaster":{"stage":[["id"],["int"],)";
    const size_t target = MasterAPIClient::kMaxEntryBytes - 64;
    text.reserve(target + 16);
    while (text.size() + value.size() < target) text += value;
    text += "[1]]}}";
    platform::zip::Writer zip;
    zip.add("game.json.encrypted", MasterAPIClient::ApplyMask(text, mask));
    return zip.finish().value_or("");
}

int Run() {
    const fs::path voltkin = kBuild / "app" / "voltkin";
    const fs::path masterpack = kBuild / "tools" / "masterpack";
    const fs::path devcdn = kBuild / "tools" / "devcdn";
    for (const fs::path& p : {voltkin, masterpack, devcdn}) {
        if (!fs::exists(p)) {
            std::fprintf(stderr, "master_entry: build %s first\n", p.c_str());
            return 1;
        }
    }
    const DeploymentConfig deployment = DeploymentConfig::Load(kDeployment);
    if (!deployment.MasterMask) {
        std::fprintf(stderr, "master_entry: %s holds no master mask\n", kDeployment.c_str());
        return 1;
    }
    bench::TempFolder tmp("voltkin-bench-master");
    const fs::path cdn = tmp.path / "cdn";
    const std::optional<pid_t> pack =
        Start({masterpack.string(), "--source", (kAssets / "master").string(), "--out", cdn.string(),
               "--config", kDeployment.string(), "--quiet"});
    if (!pack || Finish(*pack).code != 0) {
        std::fprintf(stderr, "master_entry: masterpack failed\n");
        return 1;
    }
    const fs::path portFile = tmp.path / "port";
    const std::optional<pid_t> server =
        Start({devcdn.string(), "--root", cdn.string(), "--port", "0", "--port-file", portFile.string(),
               "--config", kDeployment.string()});
    std::string port;
    for (int i = 0; i < 500 && server && port.empty(); ++i) {
        port = ReadText(portFile);
        while (!port.empty() && port.back() == '\n') port.pop_back();
        if (port.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int rc = 0;
    if (port.empty()) {
        std::fprintf(stderr, "master_entry: devcdn did not start\n");
        rc = 1;
    }
    const std::string root = "http://127.0.0.1:" + port + "/";

    // Every game master of prd is replaced, whichever released app version the game asks for.
    std::vector<fs::path> gameMasters;
    for (const fs::directory_entry& e : fs::directory_iterator(cdn / "voltkin" / "master" / "prd")) {
        if (e.path().filename().string().ends_with("_and_game.json.encrypted.zip"))
            gameMasters.push_back(e.path());
    }
    const std::string shipped = gameMasters.empty() ? std::string() : ReadText(gameMasters.front());
    const struct {
        const char* name;
        std::string body;
    } cases[] = {
        {"shipped", shipped},
        {"objects", FloodedMaster("{},", *deployment.MasterMask)},
        {"numbers", FloodedMaster("0,", *deployment.MasterMask)},
    };
    for (const auto& c : cases) {
        if (rc != 0) break;
        for (const fs::path& g : gameMasters) std::ofstream(g, std::ios::binary | std::ios::trunc) << c.body;
        const fs::path data = tmp.path / (std::string("data-") + c.name);
        // An accepted master leads on to the policy popup, where a headless run without input waits
        // until --frames ends it; 600 frames are well past the master step.
        const std::optional<pid_t> game =
            Start({voltkin.string(), "--headless", "--frames", "600", "--data-dir", data.string()},
                  {"VOLTKIN_CONTENT_ROOT=" + root, "VOLTKIN_GEO_ROOT=" + root});
        if (!game) {
            std::fprintf(stderr, "master_entry: voltkin could not be started\n");
            rc = 1;
            break;
        }
        const Exit e = Finish(*game);
        const std::string line = std::string(c.name) +
                                 "_peak_mb=" + engine::text::fixed(e.peakKb / 1024.0, 1) +
                                 " exit=" + std::to_string(e.code) + "\n";
        std::fputs(line.c_str(), stdout);
    }
    if (server) {
        kill(*server, SIGTERM);
        Finish(*server);
    }
    return rc;
}

}  // namespace

int main() {
    return Run();
}
