/*
 * Looks up the key image once, then switches it; a cell without that child ignores both calls.
 */
#include "game/screens/treasure/KeyCell.h"

#include "engine/core/Transform.h"

void KeyCell::awake() {
    if (_onKey) return;
    if (auto t = gameObject().transform().find("OnKey")) _onKey = t->gameObject().ref();
}

void KeyCell::ShowOnKey() {
    if (_onKey) _onKey->setActive(true);
}

void KeyCell::HideOnKey() {
    if (_onKey) _onKey->setActive(false);
}
