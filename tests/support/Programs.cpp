/*
 * Starts child programs with posix_spawn and collects what they print and how they end, in two
 * ways. StartedProgram sends output to scratch files and watches the child through a pidfd, its
 * timeout counted from construction; RunningProgram feeds standard output into a pipe that the
 * test reads line by line. finish() and stop() set the pid to -1 once the child is reaped, so a
 * later call or the destructor does not signal a pid the system may have reused.
 */
#include "support/Programs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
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
        // Pointers are taken only after the last string is in, since a growing vector moves its
        // strings and would leave earlier pointers dangling. With two arguments argc is 3, so
        // strings 0 to 2 go to argv and the rest to envp.
        for (size_t i = 0; i < strings.size(); ++i) (i < argc ? argv : envp).push_back(strings[i].data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
    }
};

// Uses up `actions`: they are destroyed here whether or not the start works, so a caller must not
// touch them again. A failed start gives -1.
pid_t spawn(const Program& p, posix_spawn_file_actions_t& actions) {
    if (!p.cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, p.cwd.c_str());
    Spawnable s(p);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, s.argv[0], &actions, nullptr, s.argv.data(), s.envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int waitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::filesystem::path builtProgram(const std::string& relative) {
    return std::filesystem::path(VOLTKIN_BINARY_DIR) / relative;
}

StartedProgram::StartedProgram(const Program& program, const std::filesystem::path& scratch)
    : timeout_(program.timeoutSeconds), started_(nowSeconds()) {
    // Names of their own, so that programs run side by side keep their outputs apart.
    static std::atomic<int> runs{0};
    const std::string base = "program-" + std::to_string(::getpid()) + "-" + std::to_string(++runs);
    out_ = scratch / (base + ".stdout");
    err_ = scratch / (base + ".stderr");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its input meets end of file at once instead of waiting on the terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_ = spawn(program, actions);
    if (pid_ > 0) pidfd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (pidfd_ >= 0) ::close(pidfd_);
    std::error_code ec;
    std::filesystem::remove(out_, ec);
    std::filesystem::remove(err_, ec);
}

bool StartedProgram::ended(int waitMs) {
    if (pid_ <= 0) return true;
    if (pidfd_ < 0) return false;
    // A pidfd turns readable when the process terminates, and polling it does not reap the child,
    // so finish() can still collect the status.
    pollfd p{pidfd_, POLLIN, 0};
    return ::poll(&p, 1, waitMs) > 0;
}

ProgramRun StartedProgram::finish() {
    ProgramRun run;
    if (pid_ <= 0) return run;
    const double left = timeout_ - (nowSeconds() - started_);
    // With a 120 s timeout and 30 s gone this waits up to 90000 ms; once the time is used up it
    // waits 0 ms, a bare check.
    if (!ended(left > 0 ? static_cast<int>(left * 1000) : 0)) {
        ::kill(pid_, SIGKILL);
        run.timedOut = true;
    }
    int status = 0;
    rusage usage{};
    // wait4 reaps the child and also reports its CPU use. After a timeout or a death by signal
    // exitCode keeps its -1.
    if (::wait4(pid_, &status, 0, &usage) == pid_ && WIFEXITED(status) && !run.timedOut)
        run.exitCode = WEXITSTATUS(status);
    pid_ = -1;
    run.wallSeconds = nowSeconds() - started_;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.out = slurp(out_);
    run.err = slurp(err_);
    return run;
}

ProgramRun runProgram(const Program& program, const std::filesystem::path& scratch) {
    // The temporary lives until the full expression ends, so finish() has read the output files
    // before the destructor removes them.
    return StartedProgram(program, scratch).finish();
}

RunningProgram::RunningProgram(const Program& program) {
    int fds[2];
    // Both ends close on exec, leaving the child only the copy made as its standard output. The
    // parent closes its own write end after the spawn, or reads would never reach end of file.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    pid_ = spawn(program, actions);
    ::close(fds[1]);
    out_ = fds[0];
}

RunningProgram::~RunningProgram() {
    stop();
}

std::string RunningProgram::waitForLine(const std::string& prefix) {
    // A bound for a program that hangs: waiting on its output, not sleeping.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (out_ >= 0) {
        // Lines that do not match are used up, and an unfinished one stays buffered until its
        // newline arrives. For prefix "port " the line "port 8080" returns "8080", and what
        // follows it waits for the next call.
        for (size_t nl; (nl = buffered_.find('\n')) != std::string::npos;) {
            const std::string line = buffered_.substr(0, nl);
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

int RunningProgram::stop() {
    int code = -1;
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        code = waitExit(pid_);
        pid_ = -1;
    }
    // The read end stays open until the program has exited, so its last writes do not hit a broken
    // pipe.
    if (out_ >= 0) ::close(out_);
    out_ = -1;
    return code;
}

}  // namespace testsupport
