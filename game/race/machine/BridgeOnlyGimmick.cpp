/*
 * Completing the bridge sets its flag and activates any exit.
 */
#include "game/race/machine/BridgeOnlyGimmick.h"

#include "engine/core/GameObject.h"

void BridgeOnlyGimmick::Complete() {
    IsComplete = true;
    if (EndTransform) EndTransform->gameObject().setActive(true);
}
