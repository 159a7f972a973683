#pragma once
// An overlay on the popup manager's canvas (coin counter, key counter, settings gear, session
// countdown) that the manager shows and hides. By default showing activates the panel's object
// and hiding deactivates it; panels with conditions override Show.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class OverlayPanel : public engine::Component {
public:
    virtual void Show() { gameObject().setActive(true); }
    virtual void Hide() { gameObject().setActive(false); }
    bool IsShown() const { return gameObject().activeSelf(); }
};
