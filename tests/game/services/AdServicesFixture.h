#pragma once
// A headless run for the ad, analytics, attribution, remote-configuration and privacy services:
// a real database in a fresh temporary folder, a game manager started by its real steps, master
// files served from an in-memory game master the test fills, the simulated SDKs with their event
// log in the data folder, and an in-memory HTTP transport for the geo look-up.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ServicesTestBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/analytics/TenjinService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "platform/device/Device.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/appplatform/AppPlatform.h"
#include "platform/sdk/attribution/Attribution.h"
#include "platform/sdk/gameanalytics/GameAnalytics.h"

namespace ads_services_test {

namespace fs = std::filesystem;

// Deployment values of the tests; the keys must never show up in full in a log.
inline constexpr const char* kSdkKey =
    "test-sdk-key_0123456789abcdefghijklmnopqrstuvwxyz-0123456789abcdefghijklmnopq";
inline constexpr const char* kTenjinKey = "TESTTENJINKEY0123456789ABCDEFGHI";
inline constexpr const char* kBannerUnit = "00000000000000b1";
inline constexpr const char* kInterUnit = "00000000000000a1";
inline constexpr const char* kRewardUnit = "00000000000000c1";
inline constexpr const char* kGeoRoot = "https://geo.test/";
inline constexpr const char* kGeoUrl = "https://geo.test/api/gkeae";

class AdServicesTest : public services_test::ServicesTestBase {
protected:
    AdServicesTest() : ServicesTestBase("voltkin-ads") {}

    void SetUp() override {
        ServicesTestBase::SetUp();
        if (HasFatalFailure()) return;
        audio_ = engine::GameObject::create("Audio")->addComponent<QFAudioManager>();
        // Timeouts of the shipped data; tests change them as they need.
        SetParamIn(remoteGame_, "reward_video_ad_result_timeout", 5);
        SetParamIn(remoteGame_, "fullscreen_ad_rate", 1);
    }

    void SetUpPlatform() override {
        platform::DeviceConfig device;
        device.timeZoneId = "Asia/Tokyo";
        device.advertisingId = "adid-0001";
        device.osName = "TestOS 1";
        device.deviceModel = "Model X";
        platform::Device::configure(device);
        fake_ = std::make_shared<platform::http::FakeTransport>();
        platform::http::setTransport(fake_);
        geoReply(R"({"c":"JP","r":"13"})");
        SdkConfig::Values sdk = SdkConfig::Get();
        sdk.MaxSdkKey = kSdkKey;
        sdk.MaxBannerId = kBannerUnit;
        sdk.MaxInterstitialId = kInterUnit;
        sdk.MaxRewardId = kRewardUnit;
        sdk.TenjinApiKey = kTenjinKey;
        sdk.TermsUrl = "https://policy.test/terms.html";
        sdk.PrivacyPolicyUrl = "https://policy.test/privacy.html";
        sdk.GeoRoot = kGeoRoot;
        SdkConfig::Set(std::move(sdk));
    }

    void TearDownPlatform() override {
        platform::http::setTransport(nullptr);
        platform::Device::configure(platform::DeviceConfig{});
        platform::sdk::resetAll();
        SdkConfig::Reset();
    }

    // A parameter of the game master in use (after the start-up).
    static void SetParameter(std::string_view key, float value) { SetParamIn(Db().Game, key, value); }

    static void SetPrivacyParamIn(GameMasterModel& model, std::string_view key, std::string value) {
        for (auto& row : model.PrivacySettingParam.Cache) {
            if (row.Keyword == key) {
                row.Param01 = std::move(value);
                return;
            }
        }
        PrivacySettingParamDTO row;
        row.Id = static_cast<int>(model.PrivacySettingParam.Cache.size()) + 1;
        row.Keyword = std::string(key);
        row.Param01 = std::move(value);
        model.PrivacySettingParam.Cache.push_back(row);
    }
    static void SetPrivacyParam(std::string_view key, std::string value) {
        SetPrivacyParamIn(Db().Game, key, std::move(value));
    }

    static void AddRegionIn(GameMasterModel& model, std::string keyword, std::string params) {
        RegionDTO row;
        row.Id = static_cast<int>(model.Region.Cache.size()) + 1;
        row.Keyword = std::move(keyword);
        row.Params = std::move(params);
        model.Region.Cache.push_back(row);
    }

    void geoReply(std::string body) { fake_->on(kGeoUrl, platform::http::FakeReply::ok(std::move(body))); }

    // InitSetting, the platform SDK's start, then the master load with CacheData, the region
    // look-up and the privacy set-up, as the loading screen drives them.
    bool StartServices(int maxFrames = 60 * 15) {
        engine::task::start(gm_->InitSetting(), gm_->lifetime());
        if (!app_->runUntil([&] { return gm_->IsSetting(); }, 10)) return false;
        Service::Firebase()->InitFirebaseSDK();
        bool done = false;
        auto run = [](engine::Ref<QFGameManager> gm, int* failures, bool* done) -> engine::Task<void> {
            co_await gm->FirebaseService->RemoteConfigsReady();
            co_await gm->LoadMasterDataAsync([failures] { ++*failures; });
            *done = true;
        };
        engine::task::start(run(gm_, &failures_, &done), gm_->lifetime());
        return app_->runUntil([&] { return done || failures_ > 0; }, maxFrames) && done && failures_ == 0;
    }

    // The ad SDK's start as the loading screen runs it, until the SDK has reported back and the
    // full-screen units have loaded.
    bool StartAds() {
        Service::Ad()->InitSdk(nullptr);
        return app_->runUntil([] { return Service::Ad()->IsMaxInitialized(); }, 10) &&
               app_->runUntil([] { return Service::Ad()->IsRewardReady(); }, 10);
    }

    bool StartAll() { return StartServices() && StartAds(); }

    void RunSeconds(double seconds) { app_->runFrames(static_cast<int>(seconds * 60 + 0.5)); }

    static std::vector<platform::sdk::SdkCall> Calls(std::string_view name) {
        return platform::sdk::recorder().named(name);
    }

    std::shared_ptr<platform::http::FakeTransport> fake_;
    engine::Ref<QFAudioManager> audio_;
};

}  // namespace ads_services_test
