// The module graph check (cmake/CheckModules.cmake) run on small planted trees, and on this tree
// with the graph its configure wrote.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each case builds a throwaway source tree, runs the check on it in a child process and judges the
// run only by its exit status and printed text. RunCheck returns those two as a CheckRun, where a
// status of -1 stands for a run that gave no exit code. Write lays files down over what is already
// there, so a case names only what differs from kTree. The fixture gives each test a temporary
// folder of its own. The last test plants nothing and points the same check at the source tree
// itself.
struct CheckRun {
    int status = -1;
    std::string output;
};

// The command goes through a shell, so each path is quoted to survive spaces. Without a graph the
// GRAPH variable is not defined at all, rather than passed empty.
CheckRun RunCheck(const fs::path& root, const std::optional<fs::path>& graph = std::nullopt) {
    std::string command = std::string("\"") + VOLTKIN_CMAKE_COMMAND + "\" -DROOT=\"" + root.string() + "\"";
    if (graph) command += " -DGRAPH=\"" + graph->string() + "\"";
    // CMake sees only the -D values that stand before -P, so the script comes last. popen hands
    // back standard output alone; 2>&1 brings in the error text that the cases search.
    command += " -P \"" VOLTKIN_SOURCE_DIR "/cmake/CheckModules.cmake\" 2>&1";
    CheckRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // Status stays -1 and the output empty here, so a passing case fails on the status and a
    // failing case on its missing text.
    if (!pipe) return run;
    char buffer[4096];
    // Reads to the end before pclose, so the child can't block on a full pipe or lose its reader.
    // The buffer has no terminating zero, hence the explicit length n.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int raw = pclose(pipe);
    // pclose gives a wait status, not the exit code: on Linux an exit code of 1 arrives as 256,
    // and WEXITSTATUS turns it back into 1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// A tree that passes: rx over core, a game module over rx that includes core through it, a
// header beside its file, a test program with a helper of its own, and an unused platform module.
const std::map<std::string, std::string> kTree{
    {"engine/core/module.cmake", "set(MODULE_DEPS \"\")\n"},
    {"engine/core/Object.h", "#pragma once\n"},
    {"engine/core/Object.cpp", "#include \"engine/core/Object.h\"\n"},
    {"engine/rx/module.cmake", "set(MODULE_DEPS engine_core)\n"},
    {"engine/rx/Subject.h", "#pragma once\n#include \"engine/core/Object.h\"\n"},
    {"platform/fs/module.cmake", "set(MODULE_DEPS engine_core)\n"},
    {"platform/fs/Files.h", "#pragma once\n#include \"engine/core/Object.h\"\n"},
    {"game/base/module.cmake", "set(MODULE_DEPS engine_rx)\n"},
    {"game/base/Local.h", "#pragma once\n"},
    {"game/base/Thing.cpp",
     "#include <vector>\n#include \"Local.h\"\n#include \"engine/rx/Subject.h\"\n#include "
     "\"engine/core/Object.h\"\n"},
    {"tests/game/base/TestHelper.h", "#pragma once\n#include \"game/base/Local.h\"\n"},
    {"tests/game/base/ThingTest.cpp",
     "#include \"game/base/TestHelper.h\"\n#include \"engine/core/Object.h\"\n"},
};

// Replaces a file's whole text when the path exists and adds the file otherwise; it never removes
// one.
void Write(const fs::path& root, const std::map<std::string, std::string>& files) {
    for (const auto& [path, text] : files) {
        fs::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the check starts.
        std::ofstream(root / path) << text;
    }
}

class ModuleGraphCheck : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "voltkin-graph-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer, and pattern holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        tmp_ = pattern;
    }
    void TearDown() override {
        // The error_code overload reports a failed removal here instead of throwing, and the
        // result is ignored: a leftover folder fails no test.
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }
    fs::path tmp_;
};

TEST_F(ModuleGraphCheck, PlantedFaultsFailAndNameTheirPlace) {
    struct Case {
        const char* what;
        // Laid over kTree by path, each entry giving the file's full new text.
        std::map<std::string, std::string> changes;
        // Each string is a piece of the output to be found, so it may stop before the message
        // does.
        std::vector<std::string> expected;  // empty: the check passes
    };
    // The number after a path is the include's line in the planted text: Subject.h stands second
    // in the changed Object.cpp, hence "Object.cpp:2". The cycle cases change only engine_core,
    // because kTree already has game_base listing engine_rx and engine_rx listing engine_core.
    const std::vector<Case> cases = {
        {"as declared", {}, {}},
        {"a source includes a module it does not list",
         {{"engine/core/Object.cpp",
           "#include \"engine/core/Object.h\"\n#include \"engine/rx/Subject.h\"\n"}},
         {"engine/core/Object.cpp:2: includes \"engine/rx/Subject.h\" of engine_rx, which engine_core does "
          "not list "
          "(directly or through what it lists) in engine/core/module.cmake"}},
        {"a header of a header-only module includes upward",
         {{"engine/rx/Subject.h",
           "#pragma once\n#include \"game/base/Local.h\"\n#include \"engine/core/Object.h\"\n"}},
         {"engine/rx/Subject.h:2: includes \"game/base/Local.h\" of game_base, which engine_rx does not "
          "list"}},
        {"a relative include that leaves the module",
         {{"engine/core/Object.cpp", "#include \"../rx/Subject.h\"\n#include \"engine/core/Object.h\"\n"}},
         {"engine/core/Object.cpp:1: includes \"../rx/Subject.h\" of engine_rx, which engine_core does not "
          "list"}},
        {"a test includes a module its program does not link",
         {{"tests/game/base/ThingTest.cpp", "#include \"platform/fs/Files.h\"\n"}},
         {"tests/game/base/ThingTest.cpp:1: includes \"platform/fs/Files.h\" of platform_fs, which "
          "test_game_base "
          "does not list (directly or through what it lists) in tests/game/base/test.cmake"}},
        {"a test that lists what it includes",
         {{"tests/game/base/ThingTest.cpp", "#include \"platform/fs/Files.h\"\n"},
          {"tests/game/base/test.cmake", "set(TEST_DEPS platform_fs)\n"}},
         {}},
        {"two modules list each other",
         {{"engine/core/module.cmake", "set(MODULE_DEPS engine_rx)\n"},
          {"engine/core/Object.cpp", "#include \"engine/rx/Subject.h\"\n"}},
         {"the modules form a cycle: engine_core -> engine_rx -> engine_core"}},
        {"a cycle through three modules",
         {{"engine/core/module.cmake", "set(MODULE_DEPS game_base)\n"},
          {"engine/core/Object.cpp", "#include \"game/base/Local.h\"\n"}},
         {"the modules form a cycle: engine_core -> game_base -> engine_rx -> engine_core"}},
        {"a module lists one that does not exist",
         {{"game/base/module.cmake", "set(MODULE_DEPS engine_rx game_nothing)\n"}},
         {"game/base/module.cmake: game_base lists game_nothing, which is no module"}},
        {"a module lists one it does not use",
         {{"game/base/module.cmake", "set(MODULE_DEPS engine_rx platform_fs)\n"}},
         {"game/base/module.cmake: game_base lists platform_fs, but none of its files includes a header of "
          "platform_fs"}},
        {"declarations beside commands a script cannot run, over two lines and appended",
         {{"platform/fs/module.cmake",
           "set(MODULE_DEPS engine_core)\n# the build's own target (a comment with a parenthesis)\n"
           "if(NOT TARGET fs_info)\n  add_library(fs_info INTERFACE)\nendif()\nset(MODULE_LIBS fs_info)\n"},
          {"game/base/module.cmake",
           "set(MODULE_DEPS\n    engine_rx)\nlist(APPEND MODULE_DEPS platform_fs)\n"},
          {"game/base/Other.cpp", "#include \"platform/fs/Files.h\"\n"}},
         {}},
        {"an appended module that is not used",
         {{"game/base/module.cmake",
           "set(MODULE_DEPS\n    engine_rx)\nlist(APPEND MODULE_DEPS platform_fs)\n"}},
         {"game/base/module.cmake: game_base lists platform_fs, but none of its files includes a header of "
          "platform_fs"}},
        {"a header under a source folder that no module provides",
         {{"app/Launch.h", "#pragma once\n"}, {"game/base/Other.cpp", "#include \"app/Launch.h\"\n"}},
         {"game/base/Other.cpp:1: includes \"app/Launch.h\", which no module provides"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A folder per index keeps one case's added files, such as Other.cpp, out of the next
        // case's tree.
        const fs::path root = tmp_ / std::to_string(i);
        Write(root, kTree);
        // Must follow the base tree; the other way round kTree would put the original text back.
        Write(root, c.changes);
        const CheckRun run = RunCheck(root);
        if (c.expected.empty()) {
            EXPECT_EQ(run.status, 0) << c.what << "\n" << run.output;
        } else {
            // Any nonzero status passes, even the -1 of a run that never started, so the text
            // below is what ties the failure to its cause.
            EXPECT_NE(run.status, 0) << c.what;
            for (const std::string& e : c.expected)
                EXPECT_NE(run.output.find(e), std::string::npos) << c.what << "\n" << run.output;
        }
    }
}

// With the graph the configure wrote, and on its own as a person runs it on a tree.
TEST_F(ModuleGraphCheck, ThisTreePasses) {
    // Needs the graph file in the build folder. Both runs use EXPECT, so the second still reports
    // when the first fails.
    const CheckRun configured =
        RunCheck(VOLTKIN_SOURCE_DIR, fs::path(VOLTKIN_BINARY_DIR) / "module-graph.cmake");
    EXPECT_EQ(configured.status, 0) << configured.output;
    const CheckRun script = RunCheck(VOLTKIN_SOURCE_DIR);
    EXPECT_EQ(script.status, 0) << script.output;
}

}  // namespace
