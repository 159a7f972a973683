#pragma once
// The settings gear over the race, in the popup manager's SettingPanel slot: shown only in a GDPR
// time zone; a tap opens the settings popup and hides the gear.
#include "engine/ui/widgets/Button.h"
#include "game/framework/popup/overlay/OverlayPanel.h"

class SettingPanel : public OverlayPanel {
public:
    engine::Ref<engine::Button> _settingBtn;

    void Show() override;
    void Hide() override;
    void ShowConfigPopup();
    void ShowGDPRConfigPopup();

protected:
    void awake() override;
};
