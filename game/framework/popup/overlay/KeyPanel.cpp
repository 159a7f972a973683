/*
 * Shows a key count by switching icon objects. SetKey only turns icons on, so Init resets them
 * first to let the count go down.
 */
#include "game/framework/popup/overlay/KeyPanel.h"

void KeyPanel::Init(int key) {
    ResetKey();
    SetKey(key);
}

void KeyPanel::ResetKey() {
    for (auto& k : keys)
        if (k) k->setActive(false);
}

void KeyPanel::SetKey(int key) {
    if (key <= 0) return;
    // With three icons, a key of 5 shows all three.
    const size_t shown = static_cast<size_t>(key) < keys.size() ? static_cast<size_t>(key) : keys.size();
    for (size_t i = 0; i < shown; ++i)
        if (keys[i]) keys[i]->setActive(true);
}
