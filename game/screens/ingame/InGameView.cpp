/*
 * Shows the scene's panels and turns the player's leaving of a panel into the end of a task. The
 * presenter awaits ShowClearPanel or ShowGameOverPanel, and both go through ShowPanel, which
 * listens to the panel's NextAction. The gauge is driven separately by ChangeProgressGage, one
 * tween at a time. Panel references may be empty, and the calls then do nothing.
 */
#include "game/screens/ingame/InGameView.h"

#include <memory>
#include <string>

#include "engine/task/Waits.h"
#include "engine/tween/Tw.h"
#include "game/race/stage/StageManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace {

// A panel the player has left keeps only its dim backdrop until the next scene replaces it: the
// popups that follow open over the dim, and closing the last of them does not show the panel again.
void KeepOnlyBackdrop(engine::GameObject& panel) {
    // Only direct children are tested, and by name: a backdrop that is renamed or nested deeper
    // would be hidden with the rest.
    for (const auto& child : panel.transform().children())
        if (child && child->gameObject().name() != InGameView::PanelBackdropName)
            child->gameObject().setActive(false);
}

// Shows the panel after its Init and waits until the player has left it.
template <class Panel>
engine::Task<void> ShowPanel(engine::Ref<Panel> panel, const StageOrderDTO& order) {
    if (!panel) co_return;
    // Shared with the callback, which stays in the panel's NextAction and may outlive this
    // coroutine. It is added before Init and activation, so no early press is missed.
    auto done = std::make_shared<bool>(false);
    panel->NextAction.Add([done] { *done = true; });
    panel->Init(order);
    panel->gameObject().setActive(true);
    auto left = engine::task::waitUntil([done] { return *done; });
    co_await std::move(left);
    if (panel) KeepOnlyBackdrop(panel->gameObject());
}

}  // namespace

void InGameView::Init(const StageOrderDTO& order) {
    if (_homePanel) _homePanel->Init(order);
    if (_stageProgressText) {
        // Without a player service the gauge shows stage 0.
        auto player = Service::Player();
        _stageProgressText->setText(game::screens::WithNumber({}, player ? player->CurrentStageNum() : 0));
    }
    PopupSteps().Bind();
}

void InGameView::HideHomePanel() {
    if (_homePanel) _homePanel->gameObject().setActive(false);
}

void InGameView::ShowStageProgress() {
    if (_stageProgressObj) _stageProgressObj->setActive(true);
}

// Fields count from 0, so the divisor is the last index: in a course of 6 fields, field 3 gives 3
// / 5 = 0.6 and field 5 gives 1.
float InGameView::GageTarget(int fieldCount, int fieldListCount) {
    if (fieldListCount < 2) return 1.0f;
    return static_cast<float>(fieldCount) / static_cast<float>(fieldListCount - 1);
}

void InGameView::ChangeProgressGage(int fieldCount) {
    if (!_stageProgressGage) return;
    auto stage = StageManager::I();
    const int fields = stage ? static_cast<int>(stage->FieldList.size()) : 0;
    auto gage = _stageProgressGage;
    // The old tween must stop first, or two would write the same fill. The new one starts from the
    // fill reached so far.
    _gageTween.kill();
    _gageTween = engine::tw::to([gage] { return gage ? gage->fillAmount() : 0.0f; },
                                [gage](float v) {
                                    if (gage) gage->setFillAmount(v);
                                },
                                GageTarget(fieldCount, fields), GageSeconds)
                     .ease(engine::tw::Ease::Linear)
                     .bindTo(lifetime());
}

// The order is taken by value: ShowPanel only holds a reference, which stays valid because this
// coroutine's copy lives until the wait ends.
engine::Task<void> InGameView::ShowClearPanel(StageOrderDTO order) {
    co_await ShowPanel(_clearPanel, order);
}

engine::Task<void> InGameView::ShowGameOverPanel(StageOrderDTO order) {
    co_await ShowPanel(_gameOverPanel, order);
}

void InGameView::ShowHomeReturnBtn() {
    if (_homePanel) _homePanel->ShowHomeReturnBtn();
}

void InGameView::ShowInGameStageText() {
    if (_homePanel) _homePanel->ShowInGameStageText();
}
