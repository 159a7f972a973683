// The game's own scenes for the debug menu: a fresh data folder, the real "Loading" scene against
// devcdn on 127.0.0.1 (Japan, so only the policy popup asks, and it is answered), the debug canvas
// installed as the program installs it, and the real "InGame" it loads. Tests step frames, waiting
// for the loopback server between them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/base/KeyValueStoreUtility.h"
#include "game/boot/GameBoot.h"
#include "game/content/RegisterAll.h"
#include "game/data/model/DBModel.h"
#include "game/debugmenu/content/DebugMenuInstaller.h"
#include "game/debugmenu/list/DebugInputFIeldItem.h"
#include "game/debugmenu/list/DebugItem.h"
#include "game/debugmenu/list/DebugListView.h"
#include "game/debugmenu/presenter/DebugPresenter.h"
#include "game/debugmenu/presenter/MainMenu.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/Screens.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/reward/RewardPopupClasses.h"
#include "game/services/config/SdkConfig.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "platform/device/Device.h"
#include "platform/http/Http.h"
#include "platform/sdk/Recorder.h"
#include "platform/sdk/Sdk.h"
#include "support/LoopbackCdn.h"
#include "support/TempDir.h"
#include "tools/racesim/RaceHarness.h"

// Runs the game itself for the debug menu tests, from the start-up scene to "InGame", with its
// content served over loopback. One temporary folder and one server last for the whole suite,
// while each launch gets a new App and, unless told otherwise, its own data folder. Launch resets
// the process-wide state, sets the hooks that record scene loads and popups, and only then loads
// the first scene; the row helpers need it to have finished. Passing the previous run's folder to
// Launch gives a relaunch on its saved data.
class RealScenesFixture : public ::testing::Test {
protected:
    using Path = std::filesystem::path;

    static void SetUpTestSuite() {
        tmp_.emplace("voltkin-debugmenu-scenes");
        cdn_.emplace();
        ASSERT_TRUE(cdn_->start(tmp_->path));
    }
    static void TearDownTestSuite() {
        // Undone in reverse: HTTP lets go of its transport before the server ends, and the server
        // ends before the folder it was started on.
        platform::http::setTransport(nullptr);
        cdn_.reset();
        tmp_.reset();
    }
    void TearDown() override {
        engine::Input::setTextInputFocused(false);
        app_.reset();
        // Both hooks capture the fixture and are static, so without this they would outlive the
        // object they write to.
        QFPopupManager::OnPopupOpened = nullptr;
        GameScenes::OnLoaded = nullptr;
        DeploymentConfig::ResetCurrent();
        SdkConfig::Reset();
        RewardPopupClasses::Clear();
        Singleton<DBModel>::I().SetMasterUrls({});
        KeyValueStoreUtility::SetPersistentDataPath({});
    }

    // A new run of the game up to "InGame", on a fresh data folder unless one is given (the policy
    // popup of a first launch is answered).
    void Launch(std::optional<Path> folder = std::nullopt) {
        // The previous run ends here, before its state is reset and the next App is made.
        app_.reset();
        // The counter is shared by the tests of the process, so folders go data-1, data-2 and so
        // on, and a fresh launch does not land in an earlier run's folder.
        const Path data = folder ? *folder : tmp_->path / ("data-" + std::to_string(++runs_));
        data_ = data;
        engine::AppConfig config;
        config.assetsDir = testsupport::LoopbackCdn::assets();
        config.dataDir = data;
        config.timeZone = "Asia/Tokyo";
        app_ = std::make_unique<engine::App>(config);
        engine::log::setEnabled(false);
        cdn_->configureRun();
        KeyValueStoreUtility::SetPersistentDataPath(data.string());
        ResetProcessState();
        ASSERT_TRUE(game::InstallRuntime());
        platform::DeviceConfig device;
        device.headless = true;
        device.dataDir = data;
        device.timeZoneId = "Asia/Tokyo";
        platform::Device::configure(device);
        platform::sdk::recorder().clear();

        // Emptied before the scene loads, so that a count of 1 for "InGame" belongs to this run
        // even after a relaunch.
        loads_.clear();
        popups_.clear();
        QFPopupManager::OnPopupOpened = [this](std::string_view name) { popups_.emplace_back(name); };
        GameScenes::OnLoaded = [this](std::string_view name) { ++loads_[std::string(name)]; };
        game::content::RegisterAll();
        Screens::Register();
        DebugMenu::DebugMenuInstaller::Install();
        engine::Scenes::load("Loading");

        // A given folder is expected to hold the earlier answer, so no popup is awaited there.
        if (!folder) {
            engine::Ref<PrivacyPolicyConsentPopup> policy;
            // Looks for the popup again after each frame, and waits until its animation has played
            // through once (normalizedTime 1.0) before the button is clicked.
            ASSERT_TRUE(RunUntil([&] {
                policy = engine::World::findFirstActive<PrivacyPolicyConsentPopup>();
                return policy && policy->Animator && policy->Animator->currentState(0).normalizedTime >= 1.0;
            }));
            engine::ui::click(policy->_closeBtn);
        }
        ASSERT_TRUE(RunUntil([&] { return Loads("InGame") == 1; }));
        app_->step();
    }

    // The process as a new run finds it.
    static void ResetProcessState() { tools::racesim::ForgetEarlierRuns(); }

    // Checks before each step and once more after the last: a cap of 5 means up to five frames and
    // six checks. A condition that already holds costs no frame.
    bool RunUntil(const std::function<bool()>& done, int cap = 3000) {
        for (int i = 0; i < cap; ++i) {
            if (done()) return true;
            app_->step();
            platform::http::waitForActivity(2);
        }
        return done();
    }
    int Loads(const std::string& scene) const {
        auto it = loads_.find(scene);
        return it == loads_.end() ? 0 : it->second;
    }

    static engine::Ref<DebugMenu::MainMenu> Menu() {
        auto presenter = DebugMenu::DebugPresenter::I();
        return presenter ? presenter->getComponent<DebugMenu::MainMenu>()
                         : engine::Ref<DebugMenu::MainMenu>();
    }
    // Down and up are fed in separate frames, so a press costs two frames and the key is released
    // before the next one.
    void Press(engine::Key key) {
        engine::Input::feed({engine::InputEvent::Kind::KeyDown, 0, {0, 0}, key});
        app_->step();
        engine::Input::feed({engine::InputEvent::Kind::KeyUp, 0, {0, 0}, key});
        app_->step();
    }
    // The open list's row that starts with `title`, after opening menu n with its key (0: in the
    // list already open).
    engine::Ref<DebugMenu::DebugItem> MenuRow(int n, std::string_view title) {
        // Menu 3 is Alpha1 + 2. The key opens nothing while a list is open, so that list has to be
        // closed first, or 0 passed to search it.
        if (n > 0) Press(DebugMenu::DebugPresenter::Alpha1 + n - 1);
        auto menu = Menu();
        if (!menu) return {};
        for (const auto& child : menu->Root->gameObject().children()) {
            auto list = child->getComponent<DebugMenu::DebugListView>();
            // A closed list can still be among the children until its destruction is carried out,
            // and its rows must not be found.
            if (!list || child->destroyRequested()) continue;
            for (const auto& row : list->_scroll->content->gameObject().children())
                if (auto item = row->getComponent<DebugMenu::DebugItem>())
                    if (item->_title->text().starts_with(title)) return item;
        }
        // Marks the test as failed and hands back an empty reference, which the callers' own check
        // stops on.
        ADD_FAILURE() << "no row " << title;
        return {};
    }
    // A number row of menu n given `text` and used.
    void NumberRow(int n, std::string_view title, const std::string& text) {
        auto row = MenuRow(n, title).as<DebugMenu::DebugInputFIeldItem>();
        ASSERT_TRUE(row);
        row->_input->setText(text);
        engine::ui::click(row->_btn);
        app_->step();
    }
    void UseRow(int n, std::string_view title) {
        auto row = MenuRow(n, title);
        ASSERT_TRUE(row);
        engine::ui::click(row->_btn);
        app_->step();
    }

    // Each value is also the number key that opens the menu, so the values follow the menus'
    // order.
    static constexpr int AdMenu = 1, CrashlyticsMenu = 2, InGameMenu = 3, PlayerMenu = 4, MasterMenu = 5,
                         TimeMenu = 6;

    std::unique_ptr<engine::App> app_;
    Path data_;
    std::map<std::string, int> loads_;
    std::vector<std::string> popups_;  // the popups opened, in order
    static inline int runs_ = 0;
    static inline std::optional<testsupport::TempDir> tmp_;
    static inline std::optional<testsupport::LoopbackCdn> cdn_;
};
