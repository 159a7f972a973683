/*
 * Checks how the tools turn deployment settings into usable values: the mask parser, the port
 * extractor and the loader that lays overrides over a JSON file. The first two are fed literal
 * inputs and need no files. The override checks write a file into a temporary folder and pass
 * their own lookup function, so they do not depend on the variables of the process that runs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "support/TempDir.h"
#include "tools/common/Deployment.h"

namespace fs = std::filesystem;

namespace {

TEST(Deployment, MaskForms) {
    struct Case {
        nlohmann::json value;
        std::optional<int> mask;
    };
    const Case cases[] = {
        {23, 23},
        {"23", 23},
        {"0x17", 23},
        {"0XfF", 255},
        {1, 1},
        {0, std::nullopt},
        {256, std::nullopt},
        {-3, std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {"12a", std::nullopt},
        {2.5, std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<std::uint8_t> m = tools::ParseMask(c.value);
        EXPECT_EQ(m.has_value(), c.mask.has_value()) << c.value.dump();
        // EXPECT_EQ does not end the test, so this guard keeps a failed check above from reading
        // an empty optional.
        if (m && c.mask) {
            EXPECT_EQ(*m, *c.mask) << c.value.dump();
        }
    }
}

TEST(Deployment, PortOfAddress) {
    EXPECT_EQ(tools::PortOfAddress("http://127.0.0.1:18473/"), 18473);
    EXPECT_EQ(tools::PortOfAddress("http://127.0.0.1:8080"), 8080);
    EXPECT_EQ(tools::PortOfAddress("https://cdn.example.com/"), std::nullopt);
    // The last colon lies inside the brackets of an IPv6 host, so it does not introduce a port.
    EXPECT_EQ(tools::PortOfAddress("http://[::1]/"), std::nullopt);
    EXPECT_EQ(tools::PortOfAddress("http://h:0/"), std::nullopt);
    EXPECT_EQ(tools::PortOfAddress("127.0.0.1:80"), std::nullopt);
}

TEST(Deployment, EnvironmentVariablesOverrideSettings) {
    const testsupport::TempDir tmp("voltkin-deployment");
    const fs::path file = tmp.write(
        "deployment.json",
        R"({"contentRoot":"http://127.0.0.1:1/","masterMask":23,"devcdn":{"country":"JP","region":"13"}})");

    // An empty variable counts as unset, as it does for the game.
    const std::map<std::string, std::string> env{{"VOLTKIN_CONTENT_ROOT", "http://127.0.0.1:2/"},
                                                 {"VOLTKIN_MASTER_MASK", "0x2A"},
                                                 {"VOLTKIN_DEVCDN_COUNTRY", ""},
                                                 {"VOLTKIN_DEVCDN_REGION", "BY"}};
    // Hands an empty variable on as an empty string, which leaves it to the loader to treat it as
    // unset.
    const auto lookup = [&](const char* name) -> std::optional<std::string> {
        const auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
    const tools::DeploymentLoad d = tools::LoadDeployment(file, lookup);
    EXPECT_TRUE(d.errors.empty());
    EXPECT_EQ(d.settings["contentRoot"], "http://127.0.0.1:2/");
    // 0x2A is 42, so the file's 23 has been replaced.
    EXPECT_EQ(tools::ParseMask(d.settings["masterMask"]), 0x2A);
    EXPECT_EQ(d.settings["devcdn"]["country"], "JP");
    EXPECT_EQ(d.settings["devcdn"]["region"], "BY");

    // 0 is outside 1 to 255. The file's own mask is valid, so an error proves that the mask is
    // checked after the overrides.
    const auto badMask = [](const char* name) -> std::optional<std::string> {
        if (std::string(name) == "VOLTKIN_MASTER_MASK") return "0";
        return std::nullopt;
    };
    EXPECT_FALSE(tools::LoadDeployment(file, badMask).errors.empty());
    EXPECT_FALSE(tools::LoadDeployment(file.string() + ".missing").errors.empty());
}

}  // namespace
