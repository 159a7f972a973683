#include "app/StartupRun.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/task/Task.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/content/ui/UiKit.h"
#include "game/data/model/DBModel.h"
#include "game/deployment/DeploymentConfig.h"
#include "game/screens/ingame/InGameScene.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/RegionService.h"

namespace app {

void sayStartUp(const std::string& line) {
    std::printf("start-up: %s\n", line.c_str());
    std::fflush(stdout);
}

int startUpFailed(const std::string& why) {
    std::fprintf(stderr, "voltkin: %s\n", why.c_str());
    std::fflush(stderr);
    return 1;
}

namespace {

// scheme://host[:port]/ of an address.
std::string originOf(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return url;
    const size_t slash = url.find('/', scheme + 3);
    return slash == std::string::npos ? url + "/" : url.substr(0, slash + 1);
}

std::string masterFailureText(const std::optional<MasterFailure>& failure) {
    if (!failure) return "the master data could not be loaded";
    // Only when nothing answered is the network the likely cause.
    if (failure->unreachable) {
        return "the content service at " + originOf(failure->url) + " " + failure->problem + ": " +
               std::string(GlobalWord::FailDownloadMasterdataWord) + " (is the content service running?)";
    }
    return "the master file " + failure->url + " " + failure->problem;
}

// The status canvas sits below the popup canvas (sort order 100), so popups opened during the
// start-up cover it.
constexpr int kStatusSortOrder = 0;

class StartupDriver : public engine::Component {
public:
    StartupEnd end = StartupEnd::Quit;
    engine::Ref<engine::Text> status;

protected:
    void start() override { startRoutine(run(engine::Ref<StartupDriver>(this))); }

private:
    void say(const std::string& line) {
        sayStartUp(line);
        if (status) status->setText(status->text() + line + "\n");
    }
    // The start-up ends here: one line naming the cause (the loading screen's popup for it comes
    // later), exit code 1.
    void fail(const std::string& why) {
        if (status) status->setText(status->text() + why + "\n");
        finish(startUpFailed(why));
    }
    void finish(int code) {
        if (end == StartupEnd::Quit) engine::App::quit(code);
    }

    static engine::Task<void> run(engine::Ref<StartupDriver> self) {
        auto say = [self](const std::string& line) {
            if (self) self->say(line);
        };
        auto fail = [self](const std::string& why) {
            if (self) self->fail(why);
        };
        auto gm = QFGameManager::I();
        if (!gm) {
            say("no game manager in the scene");
            co_return;
        }
        // Without its addresses and mask nothing can be downloaded: name the setting that is wrong
        // rather than fail later on a download.
        if (const std::string& why = DeploymentConfig::Current().StartUpError; !why.empty()) {
            fail(why);
            co_return;
        }
        say("framework");
        auto init = gm->InitSetting();
        co_await std::move(init);
        if (!gm) co_return;
        if (!gm->StartUpError().empty()) {
            fail(gm->StartUpError());
            co_return;
        }

        if (auto firebase = Service::Firebase()) firebase->InitFirebaseSDK();
        say("remote configuration and master data");
        bool failed = false;
        std::function<void()> onFailed = [&failed] { failed = true; };
        auto load = gm->LoadMasterDataAsync(onFailed);
        co_await std::move(load);
        if (!gm) co_return;

        auto& db = Singleton<DBModel>::I();
        if (failed) {
            fail(masterFailureText(db.MasterLoadFailure()));
            co_return;
        }
        auto& region = Singleton<RegionService>::I();
        say("master data ready: " + std::to_string(db.Game.Stage.Values().size()) + " stages, " +
            std::to_string(db.Game.Skin.Values().size()) + " skins, " +
            std::to_string(db.Game.Parameter.Values().size()) + " parameters");
        say("region: country \"" + region.CountryCode + "\", region \"" + region.RegionCode + "\"");
        say(gm->IsInitialized() ? "services ready" : "services not ready");
        if (!gm->IsInitialized()) {
            if (self) self->finish(1);
            co_return;
        }
        engine::Scenes::load(std::string(GlobalSceneName::InGame));
    }
};

}  // namespace

engine::Ref<engine::Text> buildStatusCanvas() {
    auto root = engine::GameObject::create("StartupCanvas");
    auto canvas = root->addComponent<engine::Canvas>();
    canvas->sortOrder = kStatusSortOrder;
    root->addComponent<engine::CanvasScaler>();
    auto& t = root->transform();
    game::content::UiKit::Fill(t, "Background")->addComponent<engine::Image>()->color = {0.11f, 0.16f, 0.27f,
                                                                                         1.0f};
    auto title = game::content::UiKit::Label(t, "Title", "Voltkin Race", {560, 90}, {0, 380}, 64.0f,
                                             engine::TextAlignment::MiddleCenter, {1.0f, 0.8f, 0.2f, 1.0f});
    title->bold = true;
    auto status = game::content::UiKit::Label(t, "Status", "", {560, 560}, {0, -20}, 26.0f,
                                              engine::TextAlignment::UpperLeft, {0.92f, 0.94f, 1.0f, 1.0f});
    return status;
}

void registerStartupScene(StartupEnd end) {
    game::screens::RegisterInGameScene();
    engine::SceneRegistry::add(std::string(GlobalSceneName::Loading), [end](engine::Scene&) {
        engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        auto status = buildStatusCanvas();
        auto driver = engine::GameObject::create("Startup")->addComponent<StartupDriver>();
        driver->end = end;
        driver->status = status;
    });
    engine::Scenes::load(std::string(GlobalSceneName::Loading));
}

}  // namespace app
