/*
 * Starts programs with posix_spawn and an environment built from scratch, then collects what they
 * print. One path sends output to files and reads them after the program has ended; the other
 * holds a pipe and reads lines while the program runs. Both share a spawn helper, which uses up
 * the file actions it is given, and a wait helper, which reaps the child.
 */
#include "support/Programs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace testsupport {
namespace {

std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// argv and envp for posix_spawn, kept alive with their strings.
struct Spawnable {
    std::vector<std::string> strings;
    std::vector<char*> argv, envp;

    explicit Spawnable(const Program& p) {
        strings.push_back(p.file.string());
        strings.insert(strings.end(), p.args.begin(), p.args.end());
        const size_t argc = strings.size();
        strings.insert(strings.end(), p.env.begin(), p.env.end());
        for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* v = std::getenv(name)) strings.push_back(std::string(name) + "=" + v);
        }
        // Pointers are taken after the last push_back, because a growing vector can move its
        // strings and leave earlier pointers dangling. With one argument and one env entry,
        // indices 0 and 1 go to argv and index 2 to envp.
        for (size_t i = 0; i < strings.size(); ++i) (i < argc ? argv : envp).push_back(strings[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

pid_t spawn(const Program& p, posix_spawn_file_actions_t& actions) {
    // Added after the caller's opens, so relative output paths resolve in this process's folder,
    // while a relative program path resolves in the new one.
    if (!p.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, p.cwd.c_str());
    Spawnable s(p);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, s.argv[0], &actions, nullptr, s.argv.data(), s.envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A child killed by a signal has no exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::filesystem::path builtProgram(const std::string& relative) {
    return std::filesystem::path(VOLTKIN_BINARY_DIR) / relative;
}

ProgramRun runProgram(const Program& program, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "program.stdout", err = scratch / "program.stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProgramRun run;
    const pid_t pid = spawn(program, actions);
    if (pid < 0) return run;
    run.exitCode = waitExit(pid);
    run.out = slurp(out);
    run.err = slurp(err);
    std::error_code ec;
    std::filesystem::remove(out, ec);
    std::filesystem::remove(err, ec);
    return run;
}

RunningProgram::RunningProgram(const Program& program) {
    int fds[2];
    // O_CLOEXEC keeps both pipe ends out of the child; the copy made by dup2 on descriptor 1 stays
    // open there.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_ = spawn(program, actions);
    ::close(fds[1]);
    // This process's write end is closed by now, so a read reports the end of output once the
    // program's side closes.
    out_ = fds[0];
}

RunningProgram::~RunningProgram() {
    stop();
}

std::string RunningProgram::waitForLine(const std::string& prefix) {
    // A bound for a program that hangs: waiting on its output, not sleeping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (out_ >= 0) {
        for (size_t nl; (nl = buffered_.find('\n')) != std::string::npos;) {
            const std::string line = buffered_.substr(0, nl);
            // Lines that do not match are dropped for good, so a later call cannot find them. A
            // partial line stays buffered until its newline arrives.
            buffered_.erase(0, nl + 1);
            if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
        char chunk[4096];
        const ssize_t n = ::read(out_, chunk, sizeof chunk);
        if (n <= 0) return {};
        buffered_.append(chunk, static_cast<size_t>(n));
    }
    return {};
}

// Resets both members, so the destructor's call after an explicit stop() does nothing.
int RunningProgram::stop() {
    int code = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        code = waitExit(pid_);
        pid_ = -1;
    }
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    return code;
}

}  // namespace testsupport
