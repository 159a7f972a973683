#pragma once
// Templates of the framework's scene managers, at the resource root (outside "BuildIn"):
//
//   Prefabs/QF/QFAudioManager    QFAudioManager (kept across scene loads) with its "SE" and "BGM"
//                                sources; GAM instantiates it when no audio manager is loaded
//   Prefabs/QF/QFVibrateManager  QFVibrateManager
//   Prefabs/QF/QFPopupManager    the popup canvas (screen overlay, sort order 100) with the
//                                manager and its parts: SessionRewardTimerPanel (a canvas of its
//                                own, sorted under the scenes' canvases), SettingPanel,
//                                InputBlockPanel, Root, PrivacySetting (Root, InputBlockPanel),
//                                WalletPanel, KeyPanel, Loading, ShowMaxMenuBtn
//   Prefabs/QF/AdTimer           the countdown overlay (GageImg, VideoImg, TimerText)
//
// The overlay parts whose classes live above the framework take them from these
// TemplateClassRegistry slots: SettingPanelSlot (an OverlayPanel; its gear "SettingBtn"),
// SessionRewardTimerSlot (a SessionRewardTimerOverlay; "Timer" text and "TimerBtn"),
// PrivacySettingSlot (the privacy popups' manager; its "Root" and "InputBlockPanel").
#include "game/framework/audio/GAM.h"

namespace game::content {

class ManagerTemplates {
public:
    static constexpr const char* AudioManagerPath = GAM::TemplatePath;
    static constexpr const char* VibrateManagerPath = "Prefabs/QF/QFVibrateManager";
    static constexpr const char* PopupManagerPath = "Prefabs/QF/QFPopupManager";
    static constexpr const char* AdTimerPath = "Prefabs/QF/AdTimer";

    static constexpr const char* SettingPanelSlot = "Prefabs/QF/QFPopupManager/SettingPanel";
    static constexpr const char* SessionRewardTimerSlot = "Prefabs/QF/QFPopupManager/SessionRewardTimerPanel";
    static constexpr const char* PrivacySettingSlot = "Prefabs/QF/QFPopupManager/PrivacySetting";

    static constexpr int PopupCanvasSortOrder = 100;
    // The countdown's own canvas: under the scene canvases (sort order 10), over the race's
    // joystick canvas (0) so that a tap on it still reaches it.
    static constexpr int SessionRewardTimerSortOrder = 5;

    static void Register();
};

}  // namespace game::content
