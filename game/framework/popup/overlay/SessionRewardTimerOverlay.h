#pragma once
// What the popup manager asks of the session-reward countdown overlay. The overlay's own class
// (its texts, its tap that opens the explanation) derives from this.
#include "game/framework/popup/overlay/OverlayPanel.h"

class SessionRewardTimerOverlay : public OverlayPanel {
public:
    virtual void SetTimerText(float time) = 0;
    virtual void SetComplete() = 0;
    // Closes the explanation popup the overlay opened, if one is open.
    virtual void hideExplain() = 0;
};
