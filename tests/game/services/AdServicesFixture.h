#pragma once
// A headless run for the ad, analytics, attribution, remote-configuration and privacy services:
// a real database in a fresh temporary folder, a game manager started by its real steps, master
// files served from an in-memory game master the test fills, the simulated SDKs with their event
// log in the data folder, and an in-memory HTTP transport for the geo look-up.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/task/Task.h"
#include "game/data/model/DBModel.h"
#include "game/framework/KeyValueStoreUtility.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/manager/QFGameManager.h"
#include "game/framework/manager/Service.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsService.h"
#include "game/services/FirebaseService.h"
#include "game/services/PlayerService.h"
#include "game/services/SdkConfig.h"
#include "game/services/TenjinService.h"
#include "platform/device/Device.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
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
inline constexpr const char* kGeoRoot = "http://geo.test/";
inline constexpr const char* kGeoUrl = "http://geo.test/api/gkeae";

// One table array of a master file: header, a type row (never read), then the records.
template <typename T>
nlohmann::json TableOf(const std::vector<T>& rows) {
    nlohmann::json header = nlohmann::json::array();
    nlohmann::json types = nlohmann::json::array();
    for (const auto& col : T::Columns) {
        header.push_back(std::string(col.Name));
        types.push_back(std::string(col.Attr));
    }
    nlohmann::json table = nlohmann::json::array({header, types});
    for (const T& row : rows) {
        nlohmann::json values = nlohmann::json::array();
        for (const auto& col : T::Columns)
            std::visit([&](auto member) { values.push_back(row.*member); }, col.Field);
        table.push_back(values);
    }
    return table;
}

template <typename Model>
nlohmann::json NodeOf(Model& model) {
    nlohmann::json node = nlohmann::json::object();
    model.ForEachTable([&](auto& dao) { node[std::string(dao.TableName())] = TableOf(dao.Cache); });
    return node;
}

class AdServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tpl = (fs::temp_directory_path() / "voltkin-ads-XXXXXX").string();
        ASSERT_NE(mkdtemp(tpl.data()), nullptr);
        root_ = tpl;
        fs::create_directories(root_ / "assets" / "Data");
        fs::create_directories(root_ / "data");
        std::ofstream(root_ / "assets" / "Data" / "Data.bytes") << "{}";

        engine::AppConfig config;
        config.assetsDir = root_ / "assets";
        config.dataDir = root_ / "data";
        config.timeZone = "UTC";
        app_.emplace(config);
        KeyValueStoreUtility::SetPersistentDataPath((root_ / "data").string());
        platform::sdk::resetAll();
        platform::sdk::configure(root_ / "data");
        platform::DeviceConfig device;
        device.timeZoneId = "Asia/Tokyo";
        device.advertisingId = "adid-0001";
        device.osName = "TestOS 1";
        device.deviceModel = "Model X";
        platform::Device::configure(device);
        fake_ = std::make_shared<platform::http::FakeTransport>();
        platform::http::setTransport(fake_);
        geoReply(R"({"c":"JP","r":"13"})");
        SdkConfig::Set({kSdkKey, kBannerUnit, kInterUnit, kRewardUnit, kTenjinKey,
                        "https://policy.test/terms.html", "https://policy.test/privacy.html", kGeoRoot});

        ResetDatabaseModel();
        auto& db = Db();
        db.SetMasterUrls({"mem://version/{0}/{1}", "mem://game/{0}/{1}/{2}", "mem://ab/{0}/{1}"});
        db.SetMasterFetcher([this](const std::string& url) {
            fetched_.push_back(url);
            engine::Promise<std::optional<nlohmann::json>> p;
            if (url.rfind("mem://version", 0) == 0)
                p.resolve(NodeOf(remoteVersion_));
            else
                p.resolve(NodeOf(remoteGame_));
            return p.future();
        });
        ASSERT_EQ(db.InitNow(), SQLiteHelper::kOk);

        gm_ = engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        audio_ = engine::GameObject::create("Audio")->addComponent<QFAudioManager>();
        // Timeouts of the shipped data; tests change them as they need.
        SetParamIn(remoteGame_, "reward_video_ad_result_timeout", 5);
        SetParamIn(remoteGame_, "fullscreen_ad_rate", 1);
    }

    void TearDown() override {
        app_.reset();
        platform::http::setTransport(nullptr);
        platform::Device::configure(platform::DeviceConfig{});
        platform::sdk::resetAll();
        SdkConfig::Reset();
        ResetDatabaseModel();
        engine::log::setEnabled(false);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    static void ResetDatabaseModel() {
        auto& db = Db();
        db.IsInitialize = false;
        db.IsCompleteLoadMasterData = false;
        db.SetVersionPolicy({});
        db.Player.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Version.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
    }

    static DBModel& Db() { return Singleton<DBModel>::I(); }
    static PlayerInfoDTO& Info() { return *Db().Player.PlayerInfo.Value(); }

    static void SetParamIn(GameMasterModel& model, std::string_view key, float value) {
        for (auto& row : model.Parameter.Cache) {
            if (row.Keyword == key) {
                row.Number = value;
                return;
            }
        }
        ParameterDTO row;
        row.Id = static_cast<int>(model.Parameter.Cache.size()) + 1;
        row.Keyword = std::string(key);
        row.Number = value;
        model.Parameter.Cache.push_back(row);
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

    std::string ReadEventLog() const {
        std::ifstream in(root_ / "data" / "sdk_events.jsonl");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path root_;
    std::optional<engine::App> app_;
    std::shared_ptr<platform::http::FakeTransport> fake_;
    engine::Ref<QFGameManager> gm_;
    engine::Ref<QFAudioManager> audio_;
    VersionMasterModel remoteVersion_;
    GameMasterModel remoteGame_;
    std::vector<std::string> fetched_;
    int failures_ = 0;
};

}  // namespace ads_services_test
