// The deployment settings the master client and the SDK services are configured from: the file,
// the environment overrides, and what happens to malformed values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/deployment/DeploymentConfig.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Loads the deployment settings from a JSON file and an injected environment lookup, then compares
// the resulting fields and Problems, the list of setting keys whose value was missing or
// malformed. EnvOf and kNoEnv replace the process environment, so variables set in the shell
// cannot change a result. Some tests read the repository's own file, others one written into a
// temporary folder. The current configuration is shared by the whole process, so TearDown resets
// it after each test.
const fs::path kRepoFile = fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "config" / "deployment.json";

// The map is moved into the returned function, which therefore owns its variables after the
// caller's temporary is gone. A name missing from the map gives nullopt, while a name mapped to ""
// gives an empty string, so a test can tell unset from empty.
DeploymentConfig::EnvLookup EnvOf(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}
const DeploymentConfig::EnvLookup kNoEnv = [](const char*) -> std::optional<std::string> {
    return std::nullopt;
};

// Problems holds setting keys such as "geoRoot", not variable names such as VOLTKIN_GEO_ROOT. This
// finds one key among several, for tests in which other keys are reported too.
bool HasProblem(const DeploymentConfig& c, const std::string& key) {
    return std::find(c.Problems.begin(), c.Problems.end(), key) != c.Problems.end();
}

class MasterApiDeployment : public ::testing::Test {
protected:
    void TearDown() override { DeploymentConfig::ResetCurrent(); }
    fs::path Write(const std::string& text) {
        const fs::path p = dir_ / "deployment.json";
        // The temporary stream is destroyed at the end of this statement, so the text is written
        // out before the caller loads the path. A second call replaces the earlier text.
        std::ofstream(p) << text;
        return p;
    }
    const testsupport::TempDir tmp_{"voltkin-deploy"};
    // Refers to the path inside tmp_, so it must stay declared after it: members are initialised
    // in declaration order.
    const fs::path& dir_ = tmp_.path;
};

}  // namespace

// The values are compared exactly, so changing one of them in deployment.json needs the same
// change here.
TEST_F(MasterApiDeployment, RepositoryFileIsCompleteAndWellFormed) {
    const DeploymentConfig c = DeploymentConfig::Load(kRepoFile, kNoEnv);
    EXPECT_TRUE(c.Problems.empty()) << testing::PrintToString(c.Problems);
    // Plain http passes as a root here because the host is the loopback address; for other hosts
    // it is refused.
    EXPECT_EQ(c.ContentRoot, "http://127.0.0.1:18473/");
    EXPECT_EQ(c.GeoRoot, "http://127.0.0.1:18473/");
    EXPECT_EQ(c.MasterMask, std::optional<std::uint8_t>(23));
    EXPECT_EQ(c.AppId, "com.voltkin.race");
    EXPECT_EQ(c.AppVersion, "1.0.0");
    // Only the length is pinned, so a different key of 86 characters also passes.
    EXPECT_EQ(c.MaxSdkKey.size(), 86u);
    EXPECT_EQ(c.MaxBannerId, "0000000000000001");
    EXPECT_EQ(c.MaxInterstitialId, "0000000000000002");
    EXPECT_EQ(c.MaxRewardId, "0000000000000003");
    EXPECT_EQ(c.TenjinApiKey, "VOLTKINDEVELOPMENTPLACEHOLDER001");
    EXPECT_EQ(c.TermsUrl, "https://policy.voltkinrace.example/terms.html");
    EXPECT_EQ(c.PrivacyPolicyUrl, "https://policy.voltkinrace.example/privacy.html");
}

// Apart from the SDK key, whose text is not pinned by the test above, each value differs from the
// file's, so an override that was ignored shows up as a mismatch.
TEST_F(MasterApiDeployment, EveryKeyHasItsOverride) {
    const std::string key(86, 'k');
    const DeploymentConfig c = DeploymentConfig::Load(
        kRepoFile, EnvOf({{"VOLTKIN_CONTENT_ROOT", "https://cdn.example.com/"},
                          {"VOLTKIN_GEO_ROOT", "https://geo.example.com:8443"},
                          {"VOLTKIN_MASTER_MASK", "0x2a"},
                          {"VOLTKIN_APP_ID", "com.example.other"},
                          {"VOLTKIN_APP_VERSION", "2.3.4"},
                          {"VOLTKIN_MAX_SDK_KEY", key},
                          {"VOLTKIN_MAX_BANNER_ID", "00000000000000aa"},
                          {"VOLTKIN_MAX_INTERSTITIAL_ID", "00000000000000bb"},
                          {"VOLTKIN_MAX_REWARD_ID", "00000000000000cc"},
                          {"VOLTKIN_TENJIN_API_KEY", std::string(32, 'K')},
                          {"VOLTKIN_TERMS_URL", "https://example.com/terms.html"},
                          {"VOLTKIN_PRIVACY_POLICY_URL", "https://example.com/privacy.html"},
                          {"VOLTKIN_APP_ID_UNUSED", "x"}}));
    // VOLTKIN_APP_ID_UNUSED extends the name of a real variable; it must neither be reported nor
    // disturb AppId.
    EXPECT_TRUE(c.Problems.empty()) << testing::PrintToString(c.Problems);
    EXPECT_EQ(c.ContentRoot, "https://cdn.example.com/");
    // The override has no final slash; loading adds it.
    EXPECT_EQ(c.GeoRoot, "https://geo.example.com:8443/");
    // The mask may be given in hexadecimal: 0x2a is 2 * 16 + 10 = 42.
    EXPECT_EQ(c.MasterMask, std::optional<std::uint8_t>(42));
    EXPECT_EQ(c.AppId, "com.example.other");
    EXPECT_EQ(c.AppVersion, "2.3.4");
    EXPECT_EQ(c.MaxSdkKey, key);
    EXPECT_EQ(c.MaxBannerId, "00000000000000aa");
    EXPECT_EQ(c.MaxInterstitialId, "00000000000000bb");
    EXPECT_EQ(c.MaxRewardId, "00000000000000cc");
    EXPECT_EQ(c.TenjinApiKey, std::string(32, 'K'));
    EXPECT_EQ(c.TermsUrl, "https://example.com/terms.html");
    EXPECT_EQ(c.PrivacyPolicyUrl, "https://example.com/privacy.html");

    // An empty variable counts as unset.
    const DeploymentConfig e = DeploymentConfig::Load(kRepoFile, EnvOf({{"VOLTKIN_CONTENT_ROOT", ""}}));
    // The file's root is used again; the empty string is not treated as a malformed address.
    EXPECT_EQ(e.ContentRoot, "http://127.0.0.1:18473/");
}

// Each case puts one bad value over the complete repository file. A refused root, page address or
// mask ends up empty and does not fall back to the file's good value, whereas an odd id, key or
// version is reported but kept as given.
TEST_F(MasterApiDeployment, MalformedValuesAreNamedAndThoseThatSteerConnectionsRefused) {
    // The mask cases cover both ends of the range and the parsing: 0 fits a byte but is refused,
    // 256 is one more than a byte holds, and "23x" starts with a valid number but has a character
    // left over.
    const struct {
        const char* var;
        const char* value;
        const char* key;
        // A pointer to member lets one loop check whichever string field the case names. The mask
        // is not a string, so it needs its own branch.
        std::string DeploymentConfig::*field;  // nullptr: the mask
        std::string expected;                  // what the field holds afterwards
    } cases[] = {
        {"VOLTKIN_CONTENT_ROOT", "http://cdn.example.com/", "contentRoot", &DeploymentConfig::ContentRoot,
         ""},
        {"VOLTKIN_CONTENT_ROOT", "ftp://cdn.example.com/", "contentRoot", &DeploymentConfig::ContentRoot, ""},
        {"VOLTKIN_CONTENT_ROOT", "https://cdn.example.com/sub/", "contentRoot",
         &DeploymentConfig::ContentRoot, ""},
        {"VOLTKIN_CONTENT_ROOT", "https://user@cdn.example.com/", "contentRoot",
         &DeploymentConfig::ContentRoot, ""},
        {"VOLTKIN_CONTENT_ROOT", "https://cdn.example.com:99999/", "contentRoot",
         &DeploymentConfig::ContentRoot, ""},
        {"VOLTKIN_CONTENT_ROOT", "https://cdn.example.com/?x", "contentRoot", &DeploymentConfig::ContentRoot,
         ""},
        {"VOLTKIN_GEO_ROOT", "http://10.0.0.1/", "geoRoot", &DeploymentConfig::GeoRoot, ""},
        {"VOLTKIN_TERMS_URL", "http://example.com/terms.html", "termsUrl", &DeploymentConfig::TermsUrl, ""},
        {"VOLTKIN_PRIVACY_POLICY_URL", "https://exa mple.com/p.html", "privacyPolicyUrl",
         &DeploymentConfig::PrivacyPolicyUrl, ""},
        {"VOLTKIN_MASTER_MASK", "0", "masterMask", nullptr, ""},
        {"VOLTKIN_MASTER_MASK", "256", "masterMask", nullptr, ""},
        {"VOLTKIN_MASTER_MASK", "23x", "masterMask", nullptr, ""},
        // Kept, but named: the services decide what an odd id means.
        {"VOLTKIN_APP_VERSION", "1.0", "appVersion", &DeploymentConfig::AppVersion, "1.0"},
        {"VOLTKIN_APP_ID", "race", "appId", &DeploymentConfig::AppId, "race"},
        {"VOLTKIN_MAX_BANNER_ID", "00000000000000AA", "maxBannerId", &DeploymentConfig::MaxBannerId,
         "00000000000000AA"},
        {"VOLTKIN_TENJIN_API_KEY", "short", "tenjinApiKey", &DeploymentConfig::TenjinApiKey, "short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.var) + "=" + c.value);
        // Logging must be on and the capture started before Load, because the messages checked
        // below are written while it runs.
        engine::log::setEnabled(true);
        testing::internal::CaptureStderr();
        const DeploymentConfig d = DeploymentConfig::Load(kRepoFile, EnvOf({{c.var, c.value}}));
        // Fetching the text also ends the capture, which has to happen before the next case starts
        // another one.
        const std::string log = testing::internal::GetCapturedStderr();
        engine::log::setEnabled(false);
        // Equality, not mere presence: the single bad value must be reported once and no other
        // setting blamed.
        EXPECT_EQ(d.Problems, std::vector<std::string>{c.key});
        if (c.field) {
            EXPECT_EQ(d.*c.field, c.expected);
        } else {
            // Without a value, not 23 from the file.
            EXPECT_FALSE(d.MasterMask.has_value());
        }
        EXPECT_NE(log.find(c.key), std::string::npos);
        // This searches the whole captured text, not just the message's value. For the mask case
        // "0" the output may not contain a single 0, and for the app id case the word "race" may
        // not occur, so adding a time or a path to the log lines can make this fail.
        EXPECT_EQ(log.find(c.value), std::string::npos) << log;  // the value itself is never written
    }
}

TEST_F(MasterApiDeployment, AcceptedRootForms) {
    const struct {
        const char* in;
        std::optional<std::string> out;
    } cases[] = {
        {"https://cdn.example.com/", "https://cdn.example.com/"},
        {"https://cdn.example.com", "https://cdn.example.com/"},
        {"http://127.0.0.1:18473/", "http://127.0.0.1:18473/"},
        {"http://localhost:1", "http://localhost:1/"},
        {"http://[::1]:8080/", "http://[::1]:8080/"},
        {"http://127.0.0.1.example.com/", std::nullopt},
        {"https://[fe80::1]/", std::nullopt},
        {"https://", std::nullopt},
        {"https://:80/", std::nullopt},
        {"https://.example.com/", std::nullopt},
        {"HTTPS://cdn.example.com/", std::nullopt},
        {"https://cdn.example.com//", std::nullopt},
        {"https://cdn.example.com:/", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(DeploymentConfig::ParseRoot(c.in), c.out) << c.in;
}

TEST_F(MasterApiDeployment, FileProblemsLeaveTheOverrides) {
    const struct {
        const char* what;
        std::optional<std::string> text;  // nullopt: no file
    } cases[] = {{"no file", std::nullopt}, {"not JSON", "{"}, {"not an object", "[1]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // missing.json is never created, so this case exercises a path that does not exist.
        const fs::path file = c.text ? Write(*c.text) : dir_ / "missing.json";
        const DeploymentConfig d = DeploymentConfig::Load(
            file,
            EnvOf({{"VOLTKIN_CONTENT_ROOT", "https://cdn.example.com/"}, {"VOLTKIN_MASTER_MASK", "7"}}));
        EXPECT_EQ(d.ContentRoot, "https://cdn.example.com/");
        EXPECT_EQ(d.MasterMask, std::optional<std::uint8_t>(7));
        // With no usable file, settings without an override are reported as problems, while the
        // two overridden ones still load normally.
        EXPECT_TRUE(HasProblem(d, "geoRoot"));
        EXPECT_TRUE(HasProblem(d, "maxSdkKey"));
        EXPECT_FALSE(HasProblem(d, "contentRoot"));
    }

    // A value of the wrong JSON type is malformed, not missing.
    const DeploymentConfig t =
        DeploymentConfig::Load(Write(R"({"masterMask": "0x17", "appVersion": 1, "contentRoot": 5})"), kNoEnv);
    // JSON has no hexadecimal numbers, so the mask is also accepted as text: "0x17" is 16 + 7 =
    // 23.
    EXPECT_EQ(t.MasterMask, std::optional<std::uint8_t>(23));
    EXPECT_TRUE(HasProblem(t, "appVersion"));
    EXPECT_TRUE(HasProblem(t, "contentRoot"));
    // A number where text is expected is not converted to "5"; the root stays empty.
    EXPECT_EQ(t.ContentRoot, "");
}

TEST_F(MasterApiDeployment, CurrentIsLoadedOnceUnlessSet) {
    DeploymentConfig mine;
    mine.ContentRoot = "https://mine.example.com/";
    DeploymentConfig::SetCurrent(mine);
    EXPECT_EQ(DeploymentConfig::Current().ContentRoot, "https://mine.example.com/");
    // Drops the configuration set above. What follows compares only the default path, so no file
    // has to exist there.
    DeploymentConfig::ResetCurrent();
    // Without a running App the file is looked for under ./assets.
    EXPECT_EQ(DeploymentConfig::DefaultFile(), fs::path("assets") / "config" / "deployment.json");
}
