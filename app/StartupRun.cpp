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
#include "game/base/config/DeploymentConfig.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/data/model/DBModel.h"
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

void say(const std::string& line) {
    sayStartUp(line);
}

// The start-up ends here: one line naming the cause, exit code 1.
void endStartUp(const std::string& why) {
    engine::App::quit(startUpFailed(why));
}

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
        // Without its addresses and mask nothing can be downloaded: say which setting is wrong
        // rather than fail later on a download.
        if (const std::string& why = DeploymentConfig::Current().StartUpError; !why.empty()) {
            endStartUp(why);
            co_return;
        }
        say("framework");
        auto init = gm->InitSetting();
        co_await std::move(init);
        if (!gm) co_return;
        if (!gm->StartUpError().empty()) {
            // The loading screen's popup for this comes later; headless, one line on stderr.
            endStartUp(gm->StartUpError());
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
            endStartUp(masterFailureText(db.MasterLoadFailure()));
            co_return;
        }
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
