// The whole start-up of the SDK services, headless: the game manager's InitSetting, the platform
// SDK with its remote configuration, LoadMasterDataAsync with CacheData, the region look-up and
// the privacy set-up, then the ad, attribution and analytics SDK starts as the loading screen
// runs them. The SDK event log must hold the calls in that order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/base/LogCapture.h"
#include "game/services/AdServicesFixture.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/privacy/RegionService.h"

namespace {

using namespace ads_services_test;
namespace sdk = platform::sdk;
namespace http = platform::http;

struct LogLine {
    int64_t frame;
    std::string name;
    nlohmann::json args;
};

std::vector<LogLine> ParseEventLog(const std::string& text) {
    std::vector<LogLine> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        lines.push_back({j.value("frame", int64_t{-1}), j.value("name", std::string()),
                         j.value("args", nlohmann::json())});
    }
    return lines;
}

// The index in `lines` of each name of `expected`, matched in order (-1 once one is missing).
std::vector<long> FindInOrder(const std::vector<LogLine>& lines, const std::vector<std::string>& expected) {
    std::vector<long> at;
    size_t from = 0;
    for (const std::string& name : expected) {
        long found = -1;
        for (size_t i = from; i < lines.size(); ++i) {
            if (lines[i].name == name) {
                found = static_cast<long>(i);
                from = i + 1;
                break;
            }
        }
        at.push_back(found);
        if (found < 0) break;
    }
    return at;
}

using StartUpTest = AdServicesTest;

TEST_F(StartUpTest, ServicesStartInTheOrderOfTheStartUpAndTheLogShowsIt) {
    sdk::appPlatform().script().remoteValues["masterEnv"] = "stg";
    AddRegionIn(remoteGame_, "gdpr", "DE_*,FR_*");
    SetPrivacyParamIn(remoteGame_, "gdpr_enable", "1");
    SetPrivacyParamIn(remoteGame_, "account_delete_popup_is_show", "1");
    // The geo service takes half a second: everything after it waits.
    http::FakeReply geo = http::FakeReply::ok(R"({"c":"DE","r":"BY"})");
    geo.latencyFrames = 30;
    fake_->on(kGeoUrl, geo);

    LogCapture log;
    ASSERT_TRUE(StartServices(120));
    Service::Ad()->InitSdk(nullptr);
    ASSERT_TRUE(app_->runUntil([] { return Service::Ad()->IsMaxInitialized(); }, 10));
    Service::Tenjin()->Init();
    Service::Analytics()->InitAnalyticsSDK();
    Singleton<PrivacySettingService>::I().ApplyLaunchShareMyData(true);
    app_->runFrames(3);
    const std::string engineLog = log.Take();

    const std::vector<std::string> expected = {
        // InitFirebaseSDK, the remote configuration, and the environment choice of the master load
        "appPlatform.checkAndFixDependencies", "appPlatform.dependenciesChecked", "appPlatform.setDefaults",
        "appPlatform.fetch", "appPlatform.setUserId", "appPlatform.fetchCompleted", "appPlatform.activate",
        "appPlatform.activateCompleted", "appPlatform.getInstallationToken", "appPlatform.setUserProperty",
        // AdService.InitSdk, once CacheData's region look-up and privacy set-up are done
        "ads.setSdkKey", "ads.setUserId", "ads.initialize", "ads.sdkInitialized", "ads.createBanner",
        "ads.loadInterstitial", "ads.loadRewarded",
        // TenjinService.Init, then AnalyticsService.InitAnalyticsSDK
        "attribution.connect", "attribution.setCustomerUserId", "attribution.subscribeAdImpressions",
        "gameAnalytics.setCustomId", "gameAnalytics.initialize", "gameAnalytics.subscribeAdImpressions",
        "gameAnalytics.setCustomDimension01",
        // The launch's one pass of the stored choices, once every SDK has started
        "ads.setHasUserConsent", "ads.setDoNotSell", "appPlatform.setCrashCollectionEnabled",
        "appPlatform.setAnalyticsCollectionEnabled", "attribution.optIn",
        "gameAnalytics.setAdvertisingIdTracking", "gameAnalytics.setEnabledEventSubmission"};
    const std::string text = ReadEventLog();
    const std::vector<LogLine> lines = ParseEventLog(text);
    const std::vector<long> at = FindInOrder(lines, expected);
    ASSERT_EQ(at.size(), expected.size()) << "missing or out of order: " << expected[at.size() - 1] << "\n"
                                          << text;
    ASSERT_GE(at.back(), 0) << "missing or out of order: " << expected[at.size() - 1] << "\n" << text;

    // The services' start-up waited for the geo answer, which came after the master load began.
    const LogLine& envChosen = lines[static_cast<size_t>(at[9])];
    const LogLine& adStart = lines[static_cast<size_t>(at[10])];
    EXPECT_GE(adStart.frame - envChosen.frame, 30);
    EXPECT_EQ(envChosen.args["value"], "stg");
    ASSERT_EQ(fake_->requests(), (std::vector<std::string>{kGeoUrl}));
    EXPECT_EQ(fetched_.front(), "mem://version/stg/version");

    // One user id everywhere.
    const std::string user = Info().UserId;
    EXPECT_EQ(user.size(), 36u);
    EXPECT_EQ(sdk::ads().userId(), user);
    EXPECT_EQ(sdk::appPlatform().userId(), user);
    EXPECT_EQ(sdk::Attribution::instance(kTenjinKey).customerUserId(), user);
    EXPECT_EQ(sdk::gameAnalytics().customId(), user);
    EXPECT_EQ(sdk::gameAnalytics().customDimension01(), "stg");

    // Region and privacy results of the start-up.
    EXPECT_EQ(Singleton<RegionService>::I().CountryCode, "DE");
    EXPECT_EQ(Singleton<RegionService>::I().RegionCode, "BY");
    EXPECT_TRUE(Singleton<RegionService>::I().IsMatchRegion("gdpr", "DE", "BY"));
    EXPECT_TRUE(Singleton<PrivacySettingService>::I().IsShowAccountDelete());
    EXPECT_FALSE(Singleton<PrivacySettingService>::I().IsShowAgeVerifyOptin());

    // Keys appear in neither log.
    for (const char* secret : {kSdkKey, kTenjinKey}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
        EXPECT_EQ(engineLog.find(secret), std::string::npos) << secret;
    }
}

}  // namespace
