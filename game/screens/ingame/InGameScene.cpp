/*
 * Assembles the "InGame" scene in code: it instantiates the canvas template, looks its parts up by
 * path and stores them in the fields of the panel classes it adds to them. BuildInGameScene runs
 * the steps in order: managers, race, canvas with view and panels, then the presenter, which gets
 * the view. A part that is not found leaves an empty reference and a warning, so the build goes
 * on. RegisterInGameScene hands the builder to the scene list, which makes the paths here and the
 * names in the canvas template one contract.
 */
#include "game/screens/ingame/InGameScene.h"

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/resource/QFResource.h"
#include "game/content/manager/ManagerTemplates.h"
#include "game/content/screens/ingame/InGameTemplates.h"
#include "game/framework/audio/GAM.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/screens/common/GameScenes.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/home/HomeRewardBtn.h"
#include "game/screens/ingame/InGamePresenter.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"

namespace game::screens {

namespace {

using content::InGameTemplates;
using content::ManagerTemplates;

// Paths are relative to the canvas root, so a renamed or moved part in the template shows up here
// as a warning and an empty reference, not as a failed build.
engine::Ref<engine::GameObject> Object(engine::GameObject& root, std::string_view path) {
    auto t = root.transform().find(path);
    if (!t) {
        engine::log::warn("in-game: the screen canvas has no part " + std::string(path));
        return {};
    }
    return t->gameObject().ref();
}

// Empty when the object is missing. An object that exists without a T gives no warning here, so
// the log alone does not prove that the wiring is complete.
template <class T>
engine::Ref<T> Part(engine::GameObject& root, std::string_view path) {
    auto go = Object(root, path);
    return go ? go->getComponent<T>() : engine::Ref<T>();
}

engine::Ref<engine::Transform> TransformOf(engine::GameObject& root, std::string_view path) {
    auto go = Object(root, path);
    return go ? go->transform().ref() : engine::Ref<engine::Transform>();
}

// Adds a new component on each call, so a path must be wired once per class.
template <class T>
engine::Ref<T> AddTo(engine::GameObject& root, std::string_view path) {
    auto go = Object(root, path);
    return go ? go->addComponent<T>() : engine::Ref<T>();
}

// Each manager is instantiated only when none exists yet, so loading "InGame" again does not stack
// a second popup or vibration manager. It runs before the race and the screens are built.
void EnsureManagers() {
    if (!QFPopupManager::I())
        engine::instantiate(engine::Resources::load<engine::Prefab>(ManagerTemplates::PopupManagerPath));
    if (!QFVibrateManager::I())
        engine::instantiate(engine::Resources::load<engine::Prefab>(ManagerTemplates::VibrateManagerPath));
    GAM::I();
}

// The stage text and the return button belong to "Hud", not to "HomePanel": they can still be
// shown after InGameView::HideHomePanel has switched the panel's own object off.
engine::Ref<HomePanel> WireHome(engine::GameObject& canvas) {
    auto home = AddTo<HomePanel>(canvas, "HomePanel");
    if (!home) return home;
    home->_startBtn = Part<engine::Button>(canvas, "HomePanel/StartBtn");
    home->_settingBtn = Part<engine::Button>(canvas, "HomePanel/SettingBtn");
    home->_skinBtn = Part<engine::Button>(canvas, "HomePanel/SkinBtn");
    home->_stageLevelText = Part<engine::Text>(canvas, "HomePanel/LevelText");
    home->_nameInputField = Part<engine::InputField>(canvas, "HomePanel/NameInputField");
    home->_inputFieldNameText = Part<engine::Text>(canvas, "HomePanel/NameInputField/Text");
    home->_notiIcon = Object(canvas, "HomePanel/SkinBtn/NotiIcon");
    home->_inGameStageTextObj = Object(canvas, "Hud/InGameStageText");
    home->_inGameStageText = Part<engine::Text>(canvas, "Hud/InGameStageText/Text");
    home->_homeReturnBtn = Part<engine::Button>(canvas, "Hud/HomeReturnBtn");

    // The boost class sits on the same object as its button. Without that object the panel's
    // `_rewardBtn` stays empty.
    auto boost = AddTo<HomeRewardBtn>(canvas, "HomePanel/RewardBtn");
    if (boost) {
        boost->_rewardBtn = Part<engine::Button>(canvas, "HomePanel/RewardBtn");
        boost->_loadingImageTrn = TransformOf(canvas, "HomePanel/RewardBtn/LoadingImage");
        boost->_activeImageTrn = TransformOf(canvas, "HomePanel/RewardBtn/ActiveImage");
        boost->_boostText = Part<engine::Text>(canvas, "HomePanel/RewardBtn/BoostText");
    }
    home->_rewardBtn = boost;
    return home;
}

// An empty result is allowed: InGameView::ShowClearPanel then ends at once and the result sequence
// is not held up.
engine::Ref<ClearPanel> WireClear(engine::GameObject& canvas) {
    auto clear = AddTo<ClearPanel>(canvas, "ClearPanel");
    if (!clear) return clear;
    clear->_rewardBtn = Part<engine::Button>(canvas, "ClearPanel/RewardBtn");
    clear->_nextBtn = Part<engine::Button>(canvas, "ClearPanel/NextBtn");
    clear->_coinText = Part<engine::Text>(canvas, "ClearPanel/CoinText");
    clear->_getCoinText = Part<engine::Text>(canvas, "ClearPanel/NextBtn/GetCoinText");
    // These two are prefabs loaded from resources, unlike the other fields, which point at objects
    // already in the canvas.
    clear->_rateCellObj = QFResource::LoadPrefab(InGameTemplates::RateCellPath);
    clear->_textMagnificationObj = QFResource::LoadPrefab(InGameTemplates::TextMagnificationPath);
    clear->_rouletteObj = Object(canvas, "ClearPanel/Roulette");
    clear->_cellParentTrn = TransformOf(canvas, "ClearPanel/Roulette/CellParent");
    clear->_bonusRouletteParentTrn = TransformOf(canvas, "ClearPanel/Roulette/BonusRouletteParent");
    clear->_arrowTrn = TransformOf(canvas, "ClearPanel/Roulette/Arrow");
    clear->_magnifyRateList = RouletteSegments();
    return clear;
}

// As with the clear panel, an empty result makes InGameView::ShowGameOverPanel end without
// waiting.
engine::Ref<GameOverPanel> WireGameOver(engine::GameObject& canvas) {
    auto over = AddTo<GameOverPanel>(canvas, "GameOverPanel");
    if (!over) return over;
    over->_nextBtn = Part<engine::Button>(canvas, "GameOverPanel/NextBtn");
    over->_addCoinBtn = Part<engine::Button>(canvas, "GameOverPanel/AddCoinBtn");
    over->_skipLevelBtn = Part<engine::Button>(canvas, "GameOverPanel/SkipLevelBtn");
    over->_multText = Part<engine::Text>(canvas, "GameOverPanel/AddCoinBtn/MultText");
    over->_multCoinText = Part<engine::Text>(canvas, "GameOverPanel/AddCoinBtn/MultCoinText");
    return over;
}

}  // namespace

// The shares add up to 100. From left to right the segments end at 15, 35, 65, 85 and 100, so the
// 5x segment spans 35 to 65 around the midpoint 50. The table is symmetric, so both directions
// from the middle meet the same multipliers; a changed share needs its mirror changed too.
std::vector<ArrowRateValue> RouletteSegments() {
    // The best multiplier in the middle, where the arrow starts.
    const struct {
        float rate;
        int mult;
    } table[] = {{15, 2}, {20, 3}, {30, 5}, {20, 3}, {15, 2}};
    std::vector<ArrowRateValue> list;
    for (const auto& row : table) {
        ArrowRateValue v;
        v._rate = row.rate;
        v._magnifyRate = row.mult;
        list.push_back(v);
    }
    return list;
}

InGameSceneObjects BuildInGameScene() {
    InGameSceneObjects o;
    EnsureManagers();
    o.race = game::race::BuildInGameRace();

    auto canvas = engine::instantiate(QFResource::LoadPrefab(InGameTemplates::CanvasPath));
    // Without the canvas the race and the presenter are still built, but `view` stays empty in the
    // result and in the presenter.
    if (canvas) {
        o.view = canvas->addComponent<InGameView>();
        o.view->_homePanel = WireHome(*canvas);
        o.view->_clearPanel = WireClear(*canvas);
        o.view->_gameOverPanel = WireGameOver(*canvas);
        o.view->_stageProgressObj = Object(*canvas, "Hud/StageProgress");
        o.view->_stageProgressGage = Part<engine::Image>(*canvas, "Hud/StageProgress/Gage");
        o.view->_stageProgressText = Part<engine::Text>(*canvas, "Hud/StageProgress/StageNum/Text");
    } else {
        engine::log::error("in-game: the screen canvas template is missing");
    }

    o.presenter = engine::GameObject::create("InGamePresenter")->addComponent<InGamePresenter>();
    // The view is handed over within the same build, because the presenter's flow shows its panels
    // through it.
    o.presenter->_view = o.view;
    return o;
}

void RegisterInGameScene() {
    // The returned references are dropped here; they serve callers that build the scene directly.
    GameScenes::Register(std::string(GlobalSceneName::InGame), [](engine::Scene&) { BuildInGameScene(); });
}

}  // namespace game::screens
