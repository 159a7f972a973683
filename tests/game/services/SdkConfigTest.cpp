// Deployment settings of the SDK services: the file, its environment overrides, the lazy load
// from the App's assets, and the geo address.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "AdServicesFixture.h"
#include "game/framework/LogCapture.h"
#include "game/framework/constants/GlobalSdkId.h"
#include "game/framework/constants/GlobalWord.h"

namespace {

using namespace ads_services_test;

// Checks how SDK settings are merged from a JSON file and an environment look-up, and what the
// constants and the geo address then return. Tests write a file under the temporary root, pass a
// made-up environment to Load and read the results back; one leaves the loading to the first Get.
// The settings are process-wide: the fixture fills them before each test and resets them
// afterwards, so its values stay in force until Load or Reset replaces them.
class SdkConfigTest : public AdServicesTest {
protected:
    fs::path Write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a caller loads it.
        std::ofstream(file) << text;
        return file;
    }
    static SdkConfig::EnvLookup EnvOf(std::map<std::string, std::string> values) {
        // The map is captured by value because the look-up outlives the parameter; an absent name
        // gives nullopt, which is distinct from a variable set to empty text.
        return [values](const char* name) -> std::optional<std::string> {
            auto it = values.find(name);
            if (it == values.end()) return std::nullopt;
            return it->second;
        };
    }
};

TEST_F(SdkConfigTest, FileValuesWithEnvironmentOverridesReachTheConstants) {
    const fs::path file = Write(root_ / "deployment.json", R"({
        "maxSdkKey": "file-key", "maxBannerId": "b", "maxInterstitialId": "i", "maxRewardId": 7,
        "tenjinApiKey": "FILETENJIN", "geoRoot": "http://127.0.0.1:1/", "termsUrl": "https://t/terms.html"})");
    LogCapture log;
    EXPECT_TRUE(SdkConfig::Load(file, EnvOf({{"VOLTKIN_MAX_SDK_KEY", "env-key"},
                                             {"VOLTKIN_GEO_ROOT", "https://geo.example//"},
                                             {"VOLTKIN_MAX_REWARD_ID", "r"}})));
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "env-key");
    EXPECT_EQ(GlobalSdkId::MaxBannerId(), "b");
    EXPECT_EQ(GlobalSdkId::MaxInterstitialId(), "i");
    EXPECT_EQ(GlobalSdkId::MaxRewardId(), "r") << "a number in the file is no id; the override is";
    EXPECT_EQ(GlobalWord::TENJIN_API_KEY(), "FILETENJIN");
    EXPECT_EQ(GlobalWord::TermsURL(), "https://t/terms.html");
    // Both trailing slashes of the override are dropped before the path is joined on, leaving a
    // single one.
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "https://geo.example/api/gkeae");
    EXPECT_EQ(log.Take(), "");
}

TEST_F(SdkConfigTest, MissingFileLeavesTheOverridesAndNamesNoKey) {
    LogCapture log;
    EXPECT_FALSE(
        SdkConfig::Load(root_ / "nowhere.json", EnvOf({{"VOLTKIN_TENJIN_API_KEY", "SECRETTENJINKEY"}})));
    const std::string out = log.Take();
    EXPECT_NE(out.find("nowhere.json"), std::string::npos);
    EXPECT_EQ(out.find("SECRETTENJINKEY"), std::string::npos);
    EXPECT_EQ(GlobalWord::TENJIN_API_KEY(), "SECRETTENJINKEY");
    // The fixture had set a key here, so empty shows that a failed load still discards earlier
    // values.
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "");
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "");
}

TEST_F(SdkConfigTest, FirstUseLoadsTheAppsDeploymentFile) {
    Write(root_ / "assets" / "config" / "deployment.json",
          R"({"maxSdkKey": "lazy-key", "geoRoot": "http://geo.lazy"})");
    // Drops the fixture's values; otherwise Get would return those and never read the file.
    SdkConfig::Reset();
    EXPECT_EQ(SdkConfig::Get().MaxSdkKey, "lazy-key");
    EXPECT_EQ(GlobalSdkId::MaxSdkKey(), "lazy-key");
    EXPECT_EQ(SdkConfig::GeoLookUpUrl(), "http://geo.lazy/api/gkeae");
}

TEST_F(SdkConfigTest, ShippedDeploymentFileNamesEverySdkSetting) {
    // The empty look-up keeps the machine's own variables from standing in for a setting absent
    // from the file.
    ASSERT_TRUE(
        SdkConfig::Load(fs::path(VOLTKIN_SOURCE_DIR) / "assets" / "config" / "deployment.json", EnvOf({})));
    const SdkConfig::Values& v = SdkConfig::Get();
    EXPECT_EQ(v.MaxSdkKey.size(), 86u);
    for (const std::string* id : {&v.MaxBannerId, &v.MaxInterstitialId, &v.MaxRewardId})
        EXPECT_EQ(id->size(), 16u);
    EXPECT_EQ(v.TenjinApiKey.size(), 32u);
    EXPECT_NE(SdkConfig::GeoLookUpUrl(), "");
}

}  // namespace
