#pragma once
// The screens of the "InGame" scene: the home, clear and game-over panels, the stage progress
// gauge, and the popup steps the result sequences run (InGamePopupSteps, one per view).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/screens/reward/InGamePopupSteps.h"

class HomePanel;
class ClearPanel;
class GameOverPanel;

class InGameView : public engine::Component {
public:
    static constexpr double GageSeconds = 0.3;
    // The child of the clear and game-over panels that dims the screen behind them.
    static constexpr const char* PanelBackdropName = "Bg";

    // Set by the scene.
    engine::Ref<HomePanel> _homePanel;
    engine::Ref<ClearPanel> _clearPanel;
    engine::Ref<GameOverPanel> _gameOverPanel;
    engine::Ref<engine::GameObject> _notiIcon;
    engine::Ref<engine::GameObject> _stageProgressObj;
    engine::Ref<engine::Image> _stageProgressGage;
    engine::Ref<engine::Text> _stageProgressText;
    // The home panel's Init, the stage number on the gauge, and the session-reward countdown on
    // every frame of the view's life.
    void Init(const StageOrderDTO& order);
    void HideHomePanel();
    void ShowStageProgress();
    // Tweens the gauge towards the player's field over the course (the goal field full).
    void ChangeProgressGage(int fieldCount);
    // The gauge's target for a field of a course of `fieldListCount` fields: full when the list
    // has fewer than 2 fields (there is no distance to cover).
    static float GageTarget(int fieldCount, int fieldListCount);

    // Each ends once the player has left its panel.
    engine::Task<void> ShowClearPanel(StageOrderDTO order);
    engine::Task<void> ShowGameOverPanel(StageOrderDTO order);

    // The popup steps; each ends when its popup is gone, or at once with nothing to show.
    engine::Task<void> ShowSessionRewardPopup(bool isShowWallet);
    engine::Task<void> ShowNormalSkinPopup();
    engine::Task<void> ShowReviewPopup();
    void CountDownSessionRewardTimer();
    void ShowItemPopup();
    void ShowTreasurePopup();
    // The steps' own state (`_isActiveRewardTimer`: the countdown overlay shown in this scene).
    InGamePopupSteps& PopupSteps();

    void OnUpdate() {}
    void ShowHomeReturnBtn();
    void ShowInGameStageText();

private:
    engine::tw::Tween _gageTween;
    std::unique_ptr<InGamePopupSteps> _popupSteps;
};
