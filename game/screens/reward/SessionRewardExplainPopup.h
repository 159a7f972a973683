#pragma once
// What the session reward is: one text while the countdown runs, another once it has ended.
// HideBtn is driven by the countdown overlay that opened the popup.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/widgets/Button.h"
#include "game/framework/popup/BasePopup.h"

class SessionRewardExplainPopup : public BasePopup {
public:
    engine::Ref<engine::Button> HideBtn;
    engine::Ref<engine::GameObject> _beforText;
    engine::Ref<engine::GameObject> _aftorText;

    void Init() override {}
    void ShowBeforText();
    void ShowAftorText();

protected:
    void awake() override;
};
