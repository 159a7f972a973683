#pragma once
// What the timed tool runs share: programs started as child processes (each sample in a process of
// its own, so nothing a real start would have to do again is carried over), the master data
// published with the built masterpack and served by the built devcdn on 127.0.0.1, and the median.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace bench {

// Starts a program; its standard output goes to outFd (or /dev/null), its errors to ours.
inline std::optional<pid_t> Spawn(const std::vector<std::string>& args, int outFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (outFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    }
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    return pid;
}

inline bool Wait(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs a program to its end; its standard output, or nullopt when it failed.
inline std::optional<std::string> Capture(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    const std::optional<pid_t> pid = Spawn(args, fds[1]);
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n = 0;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    if (!pid || !Wait(*pid)) return std::nullopt;
    return out;
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The shipped master data of `env`, published into `folder`/cdn and served on a free loopback
// port for as long as this lives (its geo answer is devcdn's default, JP/13).
class LoopbackCdn {
public:
    LoopbackCdn(const std::filesystem::path& tools, const std::filesystem::path& assets,
                const std::filesystem::path& folder, const std::string& env, const char* who) {
        const std::filesystem::path deployment = assets / "config" / "deployment.json";
        const std::filesystem::path masterpack = tools / "masterpack", devcdn = tools / "devcdn";
        if (!std::filesystem::exists(masterpack) || !std::filesystem::exists(devcdn)) {
            std::fprintf(stderr, "%s: build the masterpack and devcdn tools first (%s)\n", who,
                         tools.c_str());
            return;
        }
        if (!Capture({masterpack.string(), "--source", (assets / "master").string(), "--out",
                      (folder / "cdn").string(), "--config", deployment.string(), "--env", env, "--quiet"})) {
            std::fprintf(stderr, "%s: masterpack failed\n", who);
            return;
        }
        const std::filesystem::path portFile = folder / "port";
        server_ = Spawn({devcdn.string(), "--root", (folder / "cdn").string(), "--port", "0", "--port-file",
                         portFile.string(), "--config", deployment.string()});
        std::string port;
        for (int i = 0; i < 500 && server_; ++i) {
            port = ReadText(portFile);
            if (!port.empty() && port.back() == '\n') port.pop_back();
            if (!port.empty()) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (port.empty()) {
            std::fprintf(stderr, "%s: devcdn did not start\n", who);
            return;
        }
        root_ = "http://127.0.0.1:" + port + "/";
    }
    ~LoopbackCdn() {
        if (!server_) return;
        kill(*server_, SIGTERM);
        Wait(*server_);
    }
    LoopbackCdn(const LoopbackCdn&) = delete;
    LoopbackCdn& operator=(const LoopbackCdn&) = delete;

    // "http://127.0.0.1:PORT/", or empty when it could not be set up (it has said why).
    const std::string& Root() const { return root_; }

private:
    std::optional<pid_t> server_;
    std::string root_;
};

}  // namespace bench
