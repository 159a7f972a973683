#pragma once
// The game in this process as a player meets it: a data folder (empty on a first launch), the real
// "Loading" scene and its start-up, the master data published from assets/master and served by
// devcdn's server on 127.0.0.1 with the geo answer of a region. Each suite chooses the scenes the
// start-up loads (the real screens, or a stand-in "InGame"); published trees and servers live
// for the suite.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/events/UiTestApi.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/screens/common/GameScenes.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"
#include "tools/common/MasterPack.h"
#include "tools/racesim/RaceHarness.h"

namespace e2e {

namespace fs = std::filesystem;
namespace sdk = platform::sdk;

struct Region {
    const char* country;
    const char* region;
};
inline constexpr Region kJapan{"JP", "13"};

class LoopbackGame : public ::testing::Test {
protected:
    static inline const fs::path kSource = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
    static inline const fs::path kDeployment = kSource / "config" / "deployment.json";

    // The master data of `envs` published into a folder of its own; `change` first edits a copy
    // of the tables (the shipped ones are published as they are without it). Empty on failure,
    // with the test failed.
    static fs::path Publish(const std::string& name, const std::vector<std::string>& envs,
                            const std::function<void(const fs::path& tables)>& change = {}) {
        if (!tmp_) tmp_.emplace("voltkin-e2e");
        fs::path tables = kSource / "master";
        if (change) {
            tables = tmp_->path / (name + "-tables");
            fs::copy(kSource / "master", tables, fs::copy_options::recursive);
            change(tables);
        }
        const auto mask = DeploymentConfig::Load(kDeployment, NoEnv).MasterMask;
        if (!mask) {
            ADD_FAILURE() << "no master mask in " << kDeployment;
            return {};
        }
        const tools::PackResult pack = tools::BuildPublishedFiles(tables, *mask, envs);
        if (!pack.errors.empty()) {
            ADD_FAILURE() << testing::PrintToString(pack.errors);
            return {};
        }
        const fs::path tree = tmp_->path / name;
        if (const auto errors = tools::WritePublishedFiles(tree, pack.files); !errors.empty()) {
            ADD_FAILURE() << testing::PrintToString(errors);
            return {};
        }
        return tree;
    }

    // Serves a published tree with a region's geo answer: "http://127.0.0.1:PORT/", or empty.
    static std::string Serve(const fs::path& tree, Region region) {
        auto server = std::make_unique<tools::DevCdnServer>(
            tools::DevCdnServer::Settings{tree, region.country, region.region, false});
        const std::optional<int> port = server->Bind(0);
        if (!port) {
            ADD_FAILURE() << "devcdn's server did not bind on 127.0.0.1";
            return {};
        }
        Server s;
        s.address = "http://127.0.0.1:" + std::to_string(*port) + "/";
        s.thread = std::thread([raw = server.get()] { raw->Run(); });
        s.server = std::move(server);
        servers_.push_back(std::move(s));
        return servers_.back().address;
    }

    static void TearDownTestSuite() {
        platform::http::setTransport(nullptr);
        for (auto& s : servers_) {
            s.server->Stop();
            if (s.thread.joinable()) s.thread.join();
        }
        servers_.clear();
        tmp_.reset();
    }

    void TearDown() override {
        app_.reset();
        QFPopupManager::OnPopupOpened = nullptr;
        GameScenes::OnLoaded = nullptr;
        DeploymentConfig::ResetCurrent();
        SdkConfig::Reset();
        Singleton<DBModel>::I().SetMasterUrls({});
    }

    // The scenes and screen classes the start-up meets; called at each launch, after the content.
    virtual void RegisterScenes() = 0;

    // A new run of the game on `data` against the server at `address`, in that time zone; the
    // simulated SDKs' script, when given, applies from the first frame.
    void Launch(const fs::path& data, const std::string& address, const std::string& timeZone,
                const std::string& sdkScript = {}) {
        app_.reset();
        engine::AppConfig config;
        config.assetsDir = kSource;
        config.dataDir = data;
        app_ = std::make_unique<engine::App>(config);
        engine::log::setEnabled(false);
        static std::string served;
        served = address;
        const auto env = [](const char* name) -> std::optional<std::string> {
            const std::string n = name;
            if (n == "VOLTKIN_CONTENT_ROOT" || n == "VOLTKIN_GEO_ROOT") return served;
            return std::nullopt;
        };
        DeploymentConfig::SetCurrent(DeploymentConfig::Load(kDeployment, env));
        SdkConfig::Load(kDeployment, env);
        KeyValueStoreUtility::SetPersistentDataPath(data.string());
        ResetProcessState();
        ASSERT_TRUE(game::InstallRuntime());
        platform::DeviceConfig device;
        device.headless = true;
        device.dataDir = data;
        device.timeZoneId = timeZone;
        platform::Device::configure(device);
        sdk::recorder().clear();
        if (!sdkScript.empty()) {
            ASSERT_TRUE(sdk::applyScriptText(sdkScript));
        }

        opened_.clear();
        QFPopupManager::OnPopupOpened = [this](std::string_view name) {
            opened_.push_back({std::string(name), engine::Time::frame()});
        };
        game::content::RegisterAll();
        engine::SceneRegistry::clear();
        RegisterScenes();
        engine::Scenes::load("Loading");
    }

    // The process as a new run finds it: nothing of an earlier run left in memory.
    static void ResetProcessState() { tools::racesim::ForgetEarlierRuns(); }

    // Steps frames (waiting for the loopback server between them) until `done` or the cap.
    bool RunUntil(const std::function<bool()>& done, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            app_->step();
            platform::http::waitForActivity(2);
        }
        return done();
    }

    // A privacy popup of the start-up, once its show animation has played.
    template <class T>
    engine::Ref<T> WaitForPopup() {
        engine::Ref<T> popup;
        RunUntil([&] {
            auto go = engine::ui::findObject(
                std::string("QFPopupManager(Clone)/PrivacySetting/Root/") +
                std::string(T::ClassName == std::string_view("PrivacyPolicyConsentPopup")
                                ? "PrivacyPolicyConsentPopupAnd(Clone)"
                                : std::string(T::ClassName) + "(Clone)"));
            popup = go ? go->getComponent<T>() : engine::Ref<T>();
            return popup && popup->Animator && popup->Animator->currentState(0).normalizedTime >= 1.0;
        });
        return popup;
    }

    std::vector<std::string> OpenedNames() const {
        std::vector<std::string> names;
        for (const auto& o : opened_) names.push_back(o.name);
        return names;
    }

    // The frame of the first record of that SDK call, or -1.
    static int64_t FrameOf(std::string_view name) {
        const auto calls = sdk::recorder().named(name);
        return calls.empty() ? -1 : calls.front().frame;
    }

    // The position of the first record of that SDK call or event among all records, or -1.
    static int64_t IndexOf(std::string_view name) {
        const auto& calls = sdk::recorder().calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].name == name) return static_cast<int64_t>(i);
        return -1;
    }

    // The rivals of the race under way kept out of the goal, as the teaching stages keep them:
    // for flows that need every race won, now that the rivals win some.
    static void KeepRivalsOutOfTheGoal() {
        if (auto characters = CharacterManager::I())
            for (const auto& c : characters->CharacterList)
                if (c && c->Model && !c->Model->IsPlayer) c->Model->IsNpcEnterGoal = false;
    }

    static fs::path NewDataFolder() { return tmp_->path / ("data-" + std::to_string(++runs_)); }

    struct Opened {
        std::string name;
        int64_t frame;
    };
    std::unique_ptr<engine::App> app_;
    std::vector<Opened> opened_;

private:
    static std::optional<std::string> NoEnv(const char*) { return std::nullopt; }

    struct Server {
        std::unique_ptr<tools::DevCdnServer> server;
        std::thread thread;
        std::string address;
    };
    static inline int runs_ = 0;
    static inline std::optional<testsupport::TempDir> tmp_;
    static inline std::vector<Server> servers_;
};

}  // namespace e2e
