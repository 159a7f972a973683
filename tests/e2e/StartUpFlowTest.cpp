// The start-up as a new player meets it: an empty data folder, the real "Loading" scene, the
// master data from devcdn on 127.0.0.1 with its geo answer, and the consent popups the region
// asks for, answered the way a player would, up to the load of "InGame" (a stand-in here).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/loading/LoadingPresenter.h"
#include "game/screens/loading/LoadingScene.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/privacy/PrivacyTexts.h"
#include "game/screens/settings/SettingsScreens.h"
#include "game/services/ads/AdService.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/GDPRService.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/progress/PlayerService.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "support/TempDir.h"
#include "tools/common/DevCdnServer.h"
#include "tools/common/MasterPack.h"

namespace {

namespace fs = std::filesystem;
namespace sdk = platform::sdk;

const fs::path kSource = fs::path(VOLTKIN_SOURCE_DIR) / "assets";
const fs::path kDeployment = kSource / "config" / "deployment.json";

struct Region {
    const char* country;
    const char* region;
};
constexpr Region kRegions[] = {{"JP", "13"}, {"DE", "BY"}, {"US", "CA"}, {"US", "NY"}};

class StartUpFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tmp_.emplace("voltkin-e2e-startup");
        const auto mask = DeploymentConfig::Load(kDeployment, NoEnv).MasterMask;
        ASSERT_TRUE(mask);
        const tools::PackResult pack = tools::BuildPublishedFiles(kSource / "master", *mask, {"prd"});
        ASSERT_TRUE(pack.errors.empty()) << testing::PrintToString(pack.errors);
        ASSERT_TRUE(tools::WritePublishedFiles(tmp_->path / "cdn", pack.files).empty());
        for (const Region& r : kRegions) {
            auto server = std::make_unique<tools::DevCdnServer>(
                tools::DevCdnServer::Settings{tmp_->path / "cdn", r.country, r.region, false});
            const std::optional<int> port = server->Bind(0);
            ASSERT_TRUE(port);
            Server s;
            s.address = "http://127.0.0.1:" + std::to_string(*port) + "/";
            s.thread = std::thread([raw = server.get()] { raw->Run(); });
            s.server = std::move(server);
            servers_.push_back(std::move(s));
        }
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

    static std::optional<std::string> NoEnv(const char*) { return std::nullopt; }

    void TearDown() override {
        app_.reset();
        QFPopupManager::OnPopupOpened = nullptr;
        GameScenes::OnLoaded = nullptr;
        DeploymentConfig::ResetCurrent();
        SdkConfig::Reset();
        Singleton<DBModel>::I().SetMasterUrls({});
    }

    // A new run of the game on `data` against the server of that region, in that time zone.
    void Launch(const fs::path& data, size_t region, const std::string& timeZone) {
        app_.reset();
        engine::AppConfig config;
        config.assetsDir = kSource;
        config.dataDir = data;
        app_ = std::make_unique<engine::App>(config);
        engine::log::setEnabled(false);
        static std::string address;
        address = servers_[region].address;
        const auto env = [](const char* name) -> std::optional<std::string> {
            const std::string n = name;
            if (n == "VOLTKIN_CONTENT_ROOT" || n == "VOLTKIN_GEO_ROOT") return address;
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

        opened_.clear();
        inGameLoads_ = 0;
        QFPopupManager::OnPopupOpened = [this](std::string_view name) {
            opened_.push_back({std::string(name), engine::Time::frame()});
        };
        game::content::RegisterAll();
        SettingsScreens::Register();
        LoadingScene::Register();
        GameScenes::Register("InGame", [this](engine::Scene&) { ++inGameLoads_; });
        engine::Scenes::load("Loading");
    }

    // The process as a new run finds it: nothing of an earlier run left in memory.
    static void ResetProcessState() {
        auto& db = Singleton<DBModel>::I();
        db.IsInitialize = false;
        db.IsCompleteLoadMasterData = false;
        db.SetMasterUrls({});
        db.Player.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Version.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        db.Game.ForEachTable([](auto& dao) { dao.Cache.clear(); });
        Singleton<PrivacySettingService>::I() = PrivacySettingService();
        sdk::resetAll();
    }

    // Steps frames (waiting for the loopback server between them) until `done` or the cap.
    bool RunUntil(const std::function<bool()>& done, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            app_->step();
            platform::http::waitForActivity(2);
        }
        return done();
    }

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

    bool ReachedInGame() {
        return RunUntil([&] { return inGameLoads_ > 0; });
    }

    fs::path NewDataFolder() { return tmp_->path / ("data-" + std::to_string(++runs_)); }

    struct Opened {
        std::string name;
        int64_t frame;
    };
    struct Server {
        std::unique_ptr<tools::DevCdnServer> server;
        std::thread thread;
        std::string address;
    };
    std::unique_ptr<engine::App> app_;
    std::vector<Opened> opened_;
    int inGameLoads_ = 0;
    static inline int runs_ = 0;
    static inline std::optional<testsupport::TempDir> tmp_;
    static inline std::vector<Server> servers_;
};

TEST_F(StartUpFlow, InJapanOnlyThePolicyPopupOpensAndItsAnswerIsKeptForTheNextLaunch) {
    const fs::path data = NewDataFolder();
    Launch(data, 0, "Asia/Tokyo");
    auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->_title->text(), "Welcome to Voltkin Race");
    EXPECT_EQ(popup->_acceptBtnText->text(), "Accept");
    // The start-up waits for the answer: no SDK started yet, no scene loaded.
    EXPECT_EQ(sdk::recorder().count("ads.initialize"), 0u);
    EXPECT_EQ(inGameLoads_, 0);
    engine::ui::click(popup->_closeBtn);
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"PrivacyPolicyConsentPopup"});
    EXPECT_TRUE(Service::Player()->IsAgreeServiceTerms());
    EXPECT_EQ(sdk::recorder().count("ads.setHasUserConsent"), 1u);
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true)) << "no GDPR region: sharing is told";
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    EXPECT_GT(Service::Player()->FirstBootTime(), 0);

    // The next launch asks nothing and goes straight on.
    Launch(data, 0, "Asia/Tokyo");
    ASSERT_TRUE(ReachedInGame());
    EXPECT_TRUE(opened_.empty());
}

TEST_F(StartUpFlow, InGermanyConsentIsWithheldBeforeThePolicyAndAskedOnceTheAdSdkRuns) {
    const fs::path data = NewDataFolder();
    Launch(data, 1, "Europe/Berlin");
    auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(Service::GDPR()->IsGDPRTimeZone());
    const int64_t noConsent = FrameOf("ads.setHasUserConsent");
    ASSERT_GE(noConsent, 0);
    EXPECT_EQ(sdk::recorder().named("ads.setHasUserConsent").front().args,
              nlohmann::json({{"value", false}}));
    EXPECT_LE(noConsent, opened_.front().frame) << "no consent is told before the first popup";
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    engine::ui::click(popup->_closeBtn);
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(OpenedNames(), std::vector<std::string>{"PrivacyPolicyConsentPopup"});
    const int64_t initialised = IndexOf("ads.sdkInitialized");
    const int64_t flow = IndexOf("ads.showConsentFlow");
    ASSERT_GE(initialised, 0);
    EXPECT_GT(flow, initialised) << "the consent flow follows the SDK's start";
    // The flow answered, so the stored choices reach every SDK once, after it.
    EXPECT_GT(IndexOf("attribution.optIn"), IndexOf("ads.consentFlowCompleted"));
    EXPECT_GT(IndexOf("ads.consentFlowCompleted"), flow);
    EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true));

    // A later launch neither withholds consent again nor repeats the flow.
    Launch(data, 1, "Europe/Berlin");
    ASSERT_TRUE(ReachedInGame());
    EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    for (const auto& call : sdk::recorder().named("ads.setHasUserConsent"))
        EXPECT_EQ(call.args, nlohmann::json({{"value", true}}));
}

TEST_F(StartUpFlow, InTheUnitedStatesThePolicyTextFollowsTheRegionAndTheAgeIsAsked) {
    const struct {
        size_t server;
        const char* descKey;
    } cases[] = {{2, "privacy_policy_popup_desc_US_CA"}, {3, "privacy_policy_popup_desc_US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descKey);
        Launch(NewDataFolder(), c.server, "America/Los_Angeles");
        auto policy = WaitForPopup<PrivacyPolicyConsentPopup>();
        ASSERT_TRUE(policy);
        EXPECT_EQ(policy->_desc->text(), PrivacyTexts::Get(c.descKey));
        engine::ui::click(policy->_closeBtn);

        auto age = WaitForPopup<AgeVerificationPopup>();
        ASSERT_TRUE(age);
        EXPECT_FALSE(age->_closeBtn->interactable) << "no age yet";
        engine::ui::endEdit(age->_inputField, "9");
        app_->step();
        EXPECT_TRUE(age->_warning->gameObject().activeSelf());
        EXPECT_FALSE(age->_closeBtn->interactable) << "below age_verify_min";
        engine::ui::endEdit(age->_inputField, "21");
        app_->step();
        EXPECT_FALSE(age->_warning->gameObject().activeSelf());
        ASSERT_TRUE(age->_closeBtn->interactable);
        engine::ui::click(age->_closeBtn);
        ASSERT_TRUE(ReachedInGame());
        EXPECT_EQ(OpenedNames(),
                  (std::vector<std::string>{"PrivacyPolicyConsentPopup", "AgeVerificationPopup"}));
        EXPECT_EQ(Singleton<PrivacySettingService>::I().CurrentAge(), 21);
        EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(true));
        EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), 0u);
    }
}

// An outside answer that does not come holds the start-up at most 10 s; the player is then not
// taken to have shared anything.
TEST_F(StartUpFlow, ASilentAdSdkOrConsentFlowHoldsTheStartUpTenSecondsAtMost) {
    const struct {
        const char* what;
        const char* script;
        bool flowShown;
    } cases[] = {
        {"the ad SDK answers after 15 s", R"({"ads": {"initialize": {"frames": 900}}})", false},
        {"the consent flow never ends", R"({"ads": {"consentFlow": {"frames": 100000}}})", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(NewDataFolder(), 1, "Europe/Berlin");
        ASSERT_TRUE(sdk::applyScriptText(c.script));
        auto popup = WaitForPopup<PrivacyPolicyConsentPopup>();
        ASSERT_TRUE(popup);
        engine::ui::click(popup->_closeBtn);
        const int64_t answered = engine::Time::frame();
        ASSERT_TRUE(ReachedInGame());
        const int64_t waited = engine::Time::frame() - answered;
        EXPECT_GE(waited, 590);
        EXPECT_LE(waited, 700);
        EXPECT_EQ(sdk::recorder().count("ads.showConsentFlow"), c.flowShown ? 1u : 0u);
        EXPECT_EQ(sdk::ads().hasUserConsent(), std::optional<bool>(false)) << "no answer, no sharing";
        EXPECT_EQ(sdk::recorder().count("attribution.optIn"), 0u);
        if (!c.flowShown) {
            EXPECT_FALSE(Service::Ad()->IsMaxInitialized());
            ASSERT_TRUE(RunUntil([] { return Service::Ad()->IsMaxInitialized(); }, 400))
                << "the late answer still marks the SDK started";
        }
    }
}

}  // namespace
