// Deployment settings of the SDK services as they come from the run's DeploymentConfig: the
// file, its environment overrides, the lazy load from the App's assets, and the geo address.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "game/base/LogCapture.h"
#include "game/base/constants/GlobalSdkId.h"
#include "game/base/constants/GlobalWord.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/services/AdServicesFixture.h"

namespace {

using namespace ads_services_test;

// Gives each test control of both inputs of SdkConfig::Load: a deployment file on disk and a
// look-up that takes the place of the process environment.
class SdkConfigTest : public AdServicesTest {
protected:
    fs::path Write(const fs::path& file, const std::string& text) {
        // An ofstream does not create missing folders, and the lazy-load test writes two levels
        // below root_, so the parents have to exist first.
        fs::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before a caller hands the path to Load.
        std::ofstream(file) << text;
        return file;
    }
    static SdkConfig::EnvLookup EnvOf(std::map<std::string, std::string> values) {
        // The map is captured by value: the returned look-up owns its strings and stays valid
        // after EnvOf has returned.
        return [values](const char* name) -> std::optional<std::string> {
            auto it = values.find(name);
            // An absent name gives nullopt, which keeps "not set" distinct from a variable set to
            // an empty string.
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST_F(SdkConfigTest, FileValuesWithEnvironmentOverridesReachTheConstants) {
    const std::string fileKey(86, 'f');
    const fs::path file = Write(root_ / "deployment.json", R"({
        "maxSdkKey": ")" + fileKey + R"(", "maxBannerId": "00000000000000b2",
        "maxInterstitialId": "00000000000000a2", "maxRewardId": 7,
        "tenjinApiKey": "FILETENJIN0123456789ABCDEFGHIJKL", "geoRoot": "http://127.0.0.1:1/",
        "termsUrl": "https://t/terms.html"})");
    // Capturing has to begin before Load, or what Load reports about the malformed key would be
    // missed.
    LogCapture log;
    // A malformed key is kept (and reported by name only).
    SdkConfig::Load(file, EnvOf({{"VOLTKIN_MAX_SDK_KEY", "env-key-SECRET"},
                                 {"VOLTKIN_GEO_ROOT", "https://geo.example"},
                                 {"VOLTKIN_MAX_REWARD_ID", "00000000000000c2"}}));
    // This key is in both the file and the environment, and the environment wins. The banner id
    // below has no override, so the file's value stays.
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "env-key-SECRET");
    EXPECT_EQ(GlobalSdkId::MaxBannerId(), "00000000000000b2");
    EXPECT_EQ(GlobalSdkId::MaxInterstitialId(), "00000000000000a2");
    EXPECT_EQ(GlobalSdkId::MaxRewardId(), "00000000000000c2")
        << "a number in the file is no id; the override is";
    EXPECT_EQ(GlobalWord::TENJIN_API_KEY(), "FILETENJIN0123456789ABCDEFGHIJKL");
    EXPECT_EQ(GlobalWord::TermsURL(), "https://t/terms.html");
    EXPECT_EQ(SdkConfig::Get().MaxSdkKey, "env-key-SECRET");
    // The override replaces the file's root as well. It has no trailing slash, yet exactly one
    // slash joins it to the path.
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "https://geo.example/api/gkeae");
    const std::string out = log.Take();
    EXPECT_NE(out.find("maxSdkKey"), std::string::npos) << out;
    // The third entry is only the first ten letters of the file's Tenjin key, so a log line with a
    // shortened key would fail here too.
    for (const std::string& secret : {std::string("env-key-SECRET"), fileKey, std::string("FILETENJIN")})
        EXPECT_EQ(out.find(secret), std::string::npos) << out;
}

TEST_F(SdkConfigTest, MissingFileLeavesTheOverridesAndNamesNoKey) {
    LogCapture log;
    SdkConfig::Load(root_ / "nowhere.json", EnvOf({{"VOLTKIN_TENJIN_API_KEY", "SECRETTENJINKEY"}}));
    const std::string out = log.Take();
    EXPECT_NE(out.find("nowhere.json"), std::string::npos);
    EXPECT_EQ(out.find("SECRETTENJINKEY"), std::string::npos);
    EXPECT_EQ(GlobalWord::TENJIN_API_KEY(), "SECRETTENJINKEY");
    // With neither a file nor an override the setting reads as an empty string, and an empty geo
    // root gives an empty address.
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "");
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "");
}

TEST_F(SdkConfigTest, FirstUseLoadsTheAppsDeploymentFile) {
    Write(root_ / "assets" / "config" / "deployment.json",
          R"({"maxSdkKey": "lazy-key", "geoRoot": "https://geo.lazy"})");
    // Dropping the loaded values makes the next Get load again, so the file must already be in
    // place here.
    SdkConfig::Reset();
    EXPECT_EQ(SdkConfig::Get().MaxSdkKey, "lazy-key");
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "lazy-key");
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "https://geo.lazy/api/gkeae");
}

TEST_F(SdkConfigTest, StartUpsHandOverIsKeptAndSetReplacesIt) {
    SdkConfig::Reset();
    // The key is handed over while SdkConfig holds nothing. The Get below then triggers the lazy
    // load, which finds no key and must not overwrite this one with its empty value.
    GlobalSdkId::Configure({"handed-over", "", "", ""});
    EXPECT_EQ(SdkConfig::Get().MaxSdkKey, "") << "nothing in this run's deployment file";
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "handed-over");
    // Works on a copy of all the values, so that Set changes the key and leaves the other settings
    // as they were.
    SdkConfig::Values values = SdkConfig::Get();
    values.MaxSdkKey = "set-key";
    // Unlike the lazy load, an explicit Set does win over the handed-over key, and it reaches
    // DeploymentConfig too.
    SdkConfig::Set(values);
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "set-key");
    EXPECT_EQ(DeploymentConfig::Current().MaxSdkKey, "set-key");
}

TEST_F(SdkConfigTest, GeoAddressOnlyFromAnAcceptedRoot) {
    const struct {
        const char* root;
        const char* url;
    } cases[] = {
        {"https://geo.example", "https://geo.example/api/gkeae"},
        {"https://geo.example/", "https://geo.example/api/gkeae"},
        {"https://geo.example:8443/", "https://geo.example:8443/api/gkeae"},
        {"http://127.0.0.1:18473/", "http://127.0.0.1:18473/api/gkeae"},
        {"", ""},
        {"geo.example", ""},
        {"ftp://geo.example/", ""},
        {"http://geo.example/", ""},  // plain http only to this machine
        {"https://geo.example/sub/", ""},
        {"https://geo.example//", ""},
    };
    SdkConfig::Values values = SdkConfig::Get();
    for (const auto& c : cases) {
        values.GeoRoot = c.root;
        SdkConfig::Set(values);
        // Rows one and two show the slash rule: with or without the final slash the result is the
        // same address. The streamed root names the failing row.
        EXPECT_EQ(SdkConfig::GeoLookUpUrl(), c.url) << c.root;
    }
}

TEST_F(SdkConfigTest, ShippedDeploymentFileNamesEverySdkSetting) {
    // The empty look-up keeps variables set on the build machine from covering up a gap in the
    // shipped file.
    SdkConfig::Load(fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "config" / "deployment.json", EnvOf({}));
    EXPECT_TRUE(DeploymentConfig::Current().Problems.empty());
    const SdkConfig::Values& v = SdkConfig::Get();
    // Only the lengths are compared, so a failure prints a size and not the key itself.
    EXPECT_EQ(v.MaxSdkKey.size(), 86u);
    for (const std::string* id : {&v.MaxBannerId, &v.MaxInterstitialId, &v.MaxRewardId})
        EXPECT_EQ(id->size(), 16u);
    EXPECT_EQ(v.TenjinApiKey.size(), 32u);
    EXPECT_NE(SdkConfig::GeoLookUpUrl(), "");
}

}  // namespace
