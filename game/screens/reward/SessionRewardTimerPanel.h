#pragma once
// The session-reward countdown on the popup canvas: the time left as "m:ss" (whole hours dropped,
// fractions cut), "Unlock" once it has run out. A tap while the race is Ready or Playing opens the
// explanation popup; the overlay keeps the close action of the one it opened last.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/framework/popup/overlay/SessionRewardTimerOverlay.h"

class SessionRewardExplainPopup;

class SessionRewardTimerPanel : public SessionRewardTimerOverlay {
public:
    static constexpr const char* CompleteText = "Unlock";

    engine::Ref<engine::Text> _timer;
    engine::Ref<engine::Button> _timerBtn;
    engine::Ref<SessionRewardExplainPopup> _explainPopup;  // not used
    std::function<void()> _explainHideAction;

    void SetTimerText(float time) override;
    void SetComplete() override;
    void ShowExplain();
    void hideExplain() override;

    // "m:ss" of `time` seconds: 59.99 -> "0:59", 3725 -> "2:05", 3600 -> "0:00".
    static std::string FormatTime(float time);

protected:
    void awake() override;
    void start() override;

private:
    void FindParts();

    engine::Ref<SessionRewardExplainPopup> _trackedExplain;
};
