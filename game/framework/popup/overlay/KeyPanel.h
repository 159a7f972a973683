#pragma once
// The key counter: up to three key icons.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/framework/popup/overlay/OverlayPanel.h"

class KeyPanel : public OverlayPanel {
public:
    std::vector<engine::Ref<engine::GameObject>> keys;

    // Hides every icon, then shows the first min(key, icon count) of them.
    void Init(int key);
    void ResetKey();
    void SetKey(int key);
};
