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
};

// A program of this build: "app/voltkin", "tools/devcdn", ...
std::filesystem::path builtProgram(const std::string& relative);

struct ProgramRun {
    int exitCode = -1;  // -1 when it could not be started or did not exit on its own
    std::string out;
    std::string err;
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
