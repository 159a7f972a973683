// The Makefile's commands as a person types them: two `make play` at once in one tree, and the
// JOBS a person may give.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/Programs.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = VOLTKIN_SOURCE_DIR;

int LinesHolding(const std::string& text, const std::string& part) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(part) != std::string::npos;
    return n;
}

// A copy of scripts/play in a tree of stand-ins: cmake and the three programs only log what
// they do (with the run's name) and take a moment over it, devcdn stays up until it is stopped.
class PlayTree : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(tree_ / "scripts");
        fs::copy_file(kSource / "scripts" / "play", tree_ / "scripts" / "play");
        Script("bin/cmake",
               "echo \"$RUN cmake $1\" >>\"$LOG\"; sleep 0.3; echo \"$RUN cmake-done\" >>\"$LOG\"");
        Script("build/release/tools/masterpack",
               "echo \"$RUN publish\" >>\"$LOG\"; sleep 0.3; echo \"$RUN publish-done\" >>\"$LOG\"");
        Script("build/release/tools/devcdn",
               "while [ $# -gt 0 ]; do [ \"$1\" = --port-file ] && echo 4242 >\"$2\"; shift; done\n"
               "echo \"$RUN serve\" >>\"$LOG\"\nexec sleep 30");
        Script("build/release/app/voltkin", "echo \"$RUN game $VOLTKIN_CONTENT_ROOT\" >>\"$LOG\"");
    }
    void Script(const std::string& relative, const std::string& body) {
        const fs::path p = tmp_.write("tree/" + relative, "#!/bin/sh\n" + body + "\n");
        fs::permissions(p, fs::perms::owner_all);
    }
    testsupport::ProgramRun Play(const std::string& run, const std::string& option = "--headless") {
        return testsupport::runProgram({"/bin/bash",
                                        {(tree_ / "scripts" / "play").string(), option},
                                        {"PATH=" + (tree_ / "bin").string() + ":/usr/bin:/bin",
                                         "LOG=" + (tmp_ / "log").string(), "RUN=" + run, "JOBS=2"},
                                        {}},
                                       tmp_ / ("scratch-" + run));
    }

    const testsupport::TempDir tmp_{"voltkin-make"};
    const fs::path tree_ = tmp_ / "tree";
};

TEST_F(PlayTree, TwoAtOnceTakeTurnsOverTheBuildAndThePublish) {
    fs::create_directories(tmp_ / "scratch-a");
    fs::create_directories(tmp_ / "scratch-b");
    testsupport::ProgramRun a, b;
    std::thread other([&] { b = Play("b"); });
    a = Play("a");
    other.join();
    EXPECT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(b.exitCode, 0) << b.err;
    const std::string waiting = "play: another make play in this tree is building and publishing; waiting";
    EXPECT_EQ(LinesHolding(a.out, waiting) + LinesHolding(b.out, waiting), 1) << a.out << "\n" << b.out;

    // Each run's build, publish and start of its service lie wholly before or after the other's.
    std::ifstream in(tmp_ / "log");
    std::vector<std::string> events;
    for (std::string line; std::getline(in, line);) events.push_back(line);
    auto at = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    for (const char* run : {"a", "b"}) {
        const std::string r = run;
        SCOPED_TRACE(r);
        EXPECT_LT(at(r + " cmake --preset"), at(r + " cmake --build"));
        EXPECT_LT(at(r + " cmake --build"), at(r + " publish"));
        EXPECT_LT(at(r + " publish-done"), at(r + " serve"));
        EXPECT_LT(at(r + " serve"), at(r + " game http://127.0.0.1:4242/"));
    }
    const bool aFirst = at("a cmake --preset") < at("b cmake --preset");
    const std::string first = aFirst ? "a" : "b";
    const std::string second = aFirst ? "b" : "a";
    EXPECT_LT(at(first + " serve"), at(second + " cmake --preset"))
        << "the second build began before the first run's service was up";
}

// Where no window can be opened the game says so and plays itself headless, so its lines show how
// far it got; the player's own options come after.
TEST_F(PlayTree, WithoutADisplayTheBuiltInPlayerRunsHeadlessForAMinute) {
    Script("build/release/app/voltkin",
           "if [ \"$1\" = --check-display ]; then echo 'no display: DISPLAY is not set'; exit 1; fi\n"
           "echo \"$RUN game $*\" >>\"$LOG\"");
    fs::create_directories(tmp_ / "scratch-a");
    const testsupport::ProgramRun run = Play("a", "--seed=7");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(LinesHolding(run.out,
                           "play: no display: DISPLAY is not set; running headless with the built-in "
                           "player for 3600 frames"),
              1)
        << run.out;
    std::ifstream in(tmp_ / "log");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("a game --headless --autoplay --frames 3600 --seed=7\n"), std::string::npos) << log;
}

// Anything but a whole number of jobs from 1 is one line naming it, exit code 2, nothing run.
TEST(MakeJobs, AnythingButAJobCountIsOneLineAndExitCodeTwo) {
    const testsupport::TempDir tmp("voltkin-make");
    struct Case {
        const char* jobs;
        bool ok;
    };
    const Case cases[] = {{"0", false},  {"abc", false}, {"", false}, {"-1", false},
                          {"2x", false}, {"08", false},  {"3", true}, {"12", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("JOBS=") + c.jobs);
        const testsupport::ProgramRun run =
            testsupport::runProgram({"/usr/bin/make",
                                     {"-n", "-C", kSource.string(), "play", std::string("JOBS=") + c.jobs},
                                     {"PATH=/usr/bin:/bin"},
                                     {}},
                                    tmp.path);
        if (c.ok) {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            continue;
        }
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_NE(run.err.find(std::string("JOBS=") + c.jobs + " is not a job count"), std::string::npos)
            << run.err;
        EXPECT_EQ(run.out.find("install-deps"), std::string::npos) << "nothing was to run: " << run.out;
    }
}

}  // namespace
