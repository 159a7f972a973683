#include "app/StartupRun.h"

#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/task/Task.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/data/model/DBModel.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/RegionService.h"

namespace app {
namespace {

void say(const std::string& line) {
    std::printf("start-up: %s\n", line.c_str());
    std::fflush(stdout);
}

class StartupDriver : public engine::Component {
protected:
    void start() override { startRoutine(run()); }

private:
    static engine::Task<void> run() {
        auto gm = QFGameManager::I();
        if (!gm) {
            say("no game manager in the scene");
            co_return;
        }
        say("framework");
        auto init = gm->InitSetting();
        co_await std::move(init);
        if (!gm) co_return;
        if (!gm->StartUpError().empty()) {
            // The loading screen's popup for this comes later; headless, one line on stderr.
            std::fprintf(stderr, "voltkin: %s\n", gm->StartUpError().c_str());
            std::fflush(stderr);
            engine::App::quit(1);
            co_return;
        }

        if (auto firebase = Service::Firebase()) firebase->InitFirebaseSDK();
        say("remote configuration and master data");
        bool failed = false;
        std::function<void()> onFailed = [&failed] { failed = true; };
        auto load = gm->LoadMasterDataAsync(onFailed);
        co_await std::move(load);
        if (!gm) co_return;

        if (failed) {
            say(std::string(GlobalWord::FailDownloadMasterdataTitle) + ": " +
                std::string(GlobalWord::FailDownloadMasterdataWord) + " (is the content service running?)");
            engine::App::quit(1);
            co_return;
        }
        auto& db = Singleton<DBModel>::I();
        auto& region = Singleton<RegionService>::I();
        say("master data ready: " + std::to_string(db.Game.Stage.Values().size()) + " stages, " +
            std::to_string(db.Game.Skin.Values().size()) + " skins, " +
            std::to_string(db.Game.Parameter.Values().size()) + " parameters");
        say("region: country \"" + region.CountryCode + "\", region \"" + region.RegionCode + "\"");
        say(gm->IsInitialized() ? "services ready" : "services not ready");
        // Nothing follows the start-up yet: the run ends here.
        engine::App::quit(gm->IsInitialized() ? 0 : 1);
    }
};

}  // namespace

void registerStartupScene() {
    engine::SceneRegistry::add(std::string(GlobalSceneName::Loading), [](engine::Scene&) {
        engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        engine::GameObject::create("Startup")->addComponent<StartupDriver>();
    });
    engine::Scenes::load(std::string(GlobalSceneName::Loading));
}

}  // namespace app
