/*
 * Registers the builder that fills the "Loading" scene. Registering creates none of the objects;
 * the callback does that when it runs, starting with the game manager, then the vibration and
 * popup managers, and last the canvas that carries the presenter. The presenter gets its bar and
 * text by path lookup inside that canvas.
 */
#include "game/screens/loading/LoadingScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/screens/loading/LoadingTemplates.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/loading/LoadingPresenter.h"
#include "game/services/manager/QFGameManager.h"

namespace {

// A template that does not load is skipped without a message, and the scene is built without that
// manager.
void instantiateTemplate(const char* path) {
    if (auto prefab = engine::Resources::load<engine::Prefab>(path)) engine::instantiate(prefab);
}

}  // namespace

void LoadingScene::Register() {
    GameScenes::Register(std::string(GlobalSceneName::Loading), [](engine::Scene&) {
        engine::GameObject::create("GameManager")->addComponent<QFGameManager>();
        instantiateTemplate(game::content::ManagerTemplates::VibrateManagerPath);
        instantiateTemplate(game::content::ManagerTemplates::PopupManagerPath);
        auto prefab = engine::Resources::load<engine::Prefab>(game::content::LoadingTemplates::CanvasPath);
        // Without the canvas prefab a bare object takes its place, so the presenter still exists;
        // the lookups below then find nothing and its two references stay empty.
        auto canvas = prefab ? engine::instantiate(prefab) : engine::GameObject::create("LoadingCanvas");
        canvas->setName("LoadingCanvas");
        auto presenter = canvas->addComponent<LoadingPresenter>();
        auto& t = canvas->transform();
        if (auto bar = t.find("ProgressBg/Progress"))
            presenter->_progress = bar->gameObject().getComponent<engine::Image>();
        if (auto text = t.find("LoadingText"))
            presenter->_loadingText = text->gameObject().getComponent<engine::Text>();
    });
}
