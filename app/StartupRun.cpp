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
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasScaler.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/GlobalWord.h"
#include "game/content/ui/UiKit.h"
#include "game/data/model/DBModel.h"
#include "game/services/analytics/FirebaseService.h"
#include "game/services/manager/QFGameManager.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/RegionService.h"

namespace app {
namespace {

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
        std::printf("start-up: %s\n", line.c_str());
        std::fflush(stdout);
        if (status) status->setText(status->text() + line + "\n");
    }
    void finish(int code) {
        if (end == StartupEnd::Quit) engine::App::quit(code);
    }

    static engine::Task<void> run(engine::Ref<StartupDriver> self) {
        auto say = [self](const std::string& line) {
            if (self) self->say(line);
        };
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
            if (self) self->finish(1);
            co_return;
        }
        auto& db = Singleton<DBModel>::I();
        auto& region = Singleton<RegionService>::I();
        say("master data ready: " + std::to_string(db.Game.Stage.Values().size()) + " stages, " +
            std::to_string(db.Game.Skin.Values().size()) + " skins, " +
            std::to_string(db.Game.Parameter.Values().size()) + " parameters");
        say("region: country \"" + region.CountryCode + "\", region \"" + region.RegionCode + "\"");
        say(gm->IsInitialized() ? "services ready" : "services not ready");
        // Nothing follows the start-up yet: the run ends here (or the window waits to be closed).
        if (self) self->finish(gm->IsInitialized() ? 0 : 1);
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
