#pragma once
// Two developer key bindings, kept but never subscribed: R reloads the active scene at once, Space
// fills the player's blocks.
#include "engine/core/Component.h"
#include "engine/input/InputEvent.h"

class InGameDebug : public engine::Component {
public:
    static constexpr engine::Key ReloadKey = 'r';
    static constexpr engine::Key MaxBlockKey = ' ';

    static void ReloadScene();
    static void GivePlayerMaxBlocks();
};
