#pragma once
// Names the classes of the reward and treasure screens for their templates' slots: the session
// reward, explanation, gift skin, treasure-box, item and clear popups, and the session-reward
// countdown overlay of the popup manager. Call Register once before any of those templates (the
// popup manager's included) is instantiated, that is before the first scene that has a popup
// manager is loaded.
class RewardPopupClasses {
public:
    static void Register();
    // Takes the classes off their slots again (tests).
    static void Clear();
};
