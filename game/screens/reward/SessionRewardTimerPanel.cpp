/*
 * Shows the session reward's countdown and opens the popup that explains it. Text updates come in
 * through SetTimerText and SetComplete, while taps go from start's listener to ShowExplain.
 * ShowExplain stores a close action for the newest popup, which is used up by hideExplain or
 * dropped when that popup's own button is tapped.
 */
#include "game/screens/reward/SessionRewardTimerPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/reward/SessionRewardExplainPopup.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/StageService.h"

void SessionRewardTimerPanel::awake() {
    FindParts();
}

// Looks up just the parts still missing, so it can be called repeatedly. The text setters call it
// as well as awake, so they do not depend on awake having run first.
void SessionRewardTimerPanel::FindParts() {
    // The template's parts: the button "TimerBtn" with its label "Timer".
    if (!_timerBtn)
        if (auto t = gameObject().transform().find("TimerBtn"))
            _timerBtn = t->gameObject().getComponent<engine::Button>();
    if (!_timer)
        if (auto t = gameObject().transform().find("TimerBtn/Timer"))
            _timer = t->gameObject().getComponent<engine::Text>();
}

void SessionRewardTimerPanel::start() {
    if (!_timerBtn) return;
    _timerBtn->onClick()
        .subscribe([this](engine::Unit) {
            auto race = InGameManager::I();
            if (!race) return;
            // The race state is read at the tap, not at subscription, so one listener serves the
            // whole race.
            const InGameState state = race->CurrentInGameState.value();
            if (state == InGameState::Ready || state == InGameState::Playing) ShowExplain();
        })
        .addTo(lifetime());
}

std::string SessionRewardTimerPanel::FormatTime(float time) {
    // A negative time never reaches the overlay; it reads as 0:00 rather than as a broken text.
    const long long whole = std::isfinite(time) && time > 0.0f ? static_cast<long long>(time) : 0;
    // For 3725 s, 3725 / 60 is 62 and 62 % 60 leaves 2 minutes; 3725 % 60 leaves 5 seconds, padded
    // to "05".
    const long long minutes = (whole / 60) % 60;
    const long long seconds = whole % 60;
    std::string text = engine::text::toString(static_cast<int64_t>(minutes)) + ":";
    if (seconds < 10) text += '0';
    return text + engine::text::toString(static_cast<int64_t>(seconds));
}

void SessionRewardTimerPanel::SetTimerText(float time) {
    FindParts();
    if (_timer) _timer->setText(FormatTime(time));
}

void SessionRewardTimerPanel::SetComplete() {
    FindParts();
    if (_timer) _timer->setText(CompleteText);
}

void SessionRewardTimerPanel::ShowExplain() {
    auto manager = QFPopupManager::I();
    if (!manager) return;
    auto popup = manager->Create<SessionRewardExplainPopup>(Popup::SessionRewardExplainPopup, false);
    if (!popup) {
        engine::log::warn("session reward: the explanation popup cannot be opened");
        return;
    }
    popup->Init();
    popup->Show();
    auto stage = Service::Stage();
    // A timer of exactly 0 still counts as running; the other text needs a value below 0. Without
    // a stage service the running text is shown.
    if (!stage || stage->SessionRewardTimer >= 0.0f)
        popup->ShowBeforText();
    else
        popup->ShowAftorText();
    auto close = [popup] {
        if (popup) popup->Hide();
    };
    // Stored before the button check, so hideExplain can close a popup whose template has no
    // HideBtn.
    _explainHideAction = close;
    if (!popup->HideBtn) return;
    // Each popup's button closes that popup once; it forgets the stored action only when that
    // action is still this popup's (a newer popup's stays usable for hideExplain).
    auto self = engine::ref(*this);
    // Held by shared pointer so that copies of the listener see the same flag.
    auto fired = std::make_shared<bool>(false);
    popup->HideBtn->onClick()
        .subscribe([self, popup, fired](engine::Unit) {
            if (*fired) return;
            *fired = true;
            // If popup A is still open when B is opened, a tap on A's button finds B tracked here
            // and leaves B's close action alone.
            if (self && self->_trackedExplain.get() == popup.get()) {
                self->_trackedExplain.reset();
                self->_explainHideAction = nullptr;
            }
            if (popup) popup->Hide();
        })
        .addTo(popup->lifetime());
    _trackedExplain = popup;
}

void SessionRewardTimerPanel::hideExplain() {
    if (!_explainHideAction) return;
    // The action is taken out and the members are cleared before it runs, so a nested hideExplain
    // call finds nothing to do. The explicit nullptr is needed because a moved-from std::function
    // is not guaranteed to be empty.
    auto action = std::move(_explainHideAction);
    _explainHideAction = nullptr;
    _trackedExplain.reset();
    action();
}
