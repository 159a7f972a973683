#pragma once
// Runs the project's own programs (voltkin, masterpack, devcdn) as a person would, for the tests
// of whole programs: a clean environment of the test's choosing, a working folder, and standard
// output and error kept apart.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct Program {
    std::filesystem::path file;     // the program
    std::vector<std::string> args;  // after the program's name
    // NAME=value entries; the sanitizers' options are passed on besides, and nothing else of
    // this process's environment.
    std::vector<std::string> env;
    std::filesystem::path cwd;  // empty: this process's working folder
    // A program still running after this long is killed (a test that hangs fails instead).
    double timeoutSeconds = 120;
};

// A program of this build: "app/voltkin", "tools/devcdn", ...
std::filesystem::path builtProgram(const std::string& relative);

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit on its own
    std::string out;
    std::string err;
    bool timedOut = false;  // killed after Program::timeoutSeconds
    double wallSeconds = 0;
    double cpuSeconds = 0;  // user and system time of the program
};

// A program started with its output going to files in `scratch`; finish() waits for its end.
// The destructor kills one that is still running.
class StartedProgram {
public:
    StartedProgram(const Program& program, const std::filesystem::path& scratch);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    // True once it has ended, waiting up to waitMs for that.
    bool ended(int waitMs = 0);
    // Waits for the end (killing it after its timeout) and gives what it did.
    ProgramRun finish();

private:
    pid_t pid_ = -1;
    int pidfd_ = -1;
    double timeout_ = 0;
    double started_ = 0;
    std::filesystem::path out_, err_;
};

// Runs it to its end; its output goes through files in `scratch`.
ProgramRun runProgram(const Program& program, const std::filesystem::path& scratch);

// A program left running while a test talks to it (devcdn): started at construction, ended with
// SIGTERM by stop() or the destructor.
class RunningProgram {
public:
    explicit RunningProgram(const Program& program);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // Reads its standard output up to the first line that starts with `prefix` and returns the
    // rest of that line; empty when the program ends (or 30 s pass) first.
    std::string waitForLine(const std::string& prefix);
    // Ends it; its exit code (-1 when it did not exit on its own after the signal).
    int stop();

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string buffered_;
};

}  // namespace testsupport
