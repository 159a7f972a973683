#pragma once
// The short cut for one runner. Initialising it registers the runner's ShortCut state (before the
// presenter registers the others); the portal walk itself is built on top of this stand-in.
#include "game/race/item/ItemsEffectBase.h"

class ShortCutItemEffect : public ItemsEffectBase {
public:
    // The arrival on the next field once the portal walk ends.
    void OnFinishedMoving() {}

protected:
    void OnInitialize() override;
};
