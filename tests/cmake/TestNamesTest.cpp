// The names ctest gives this tree's tests, as every result line shows them: letters, digits and
// '_' in gtest's Suite/Test/Case form, each parameterised case named by its generator, never by
// an index or by a printout of the parameter's bytes.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

namespace {

TEST(TestNames, EveryCaseReadsAsWords) {
    const std::filesystem::path ctest = std::filesystem::path(VOLTKIN_CMAKE_COMMAND).parent_path() / "ctest";
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
    std::string command = "\"";
    command += ctest.string();
    command += "\" --test-dir \"" VOLTKIN_BINARY_DIR "\" --show-only=json-v1";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    const nlohmann::json listing = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(listing.contains("tests") && listing["tests"].is_array()) << out.substr(0, 200);

    const std::regex word("[A-Za-z0-9_]+");
    const std::regex gtest(
        "[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?\\.[A-Za-z0-9_]+(/[A-Za-z0-9_]*[A-Za-z_][A-Za-z0-9_]*)?");
    size_t gtestNames = 0;
    for (const nlohmann::json& t : listing["tests"]) {
        const std::string name = t.value("name", "");
        const bool isGtest = name.find('.') != std::string::npos || name.find('/') != std::string::npos;
        gtestNames += isGtest;
        EXPECT_TRUE(std::regex_match(name, isGtest ? gtest : word)) << name.substr(0, 160);
    }
    EXPECT_GT(gtestNames, 0u) << "the listing held the gtest cases";
}

}  // namespace
