/*
 * Finds its parts by name in awake and then switches between two text objects, so that after
 * either Show method at most one is active.
 */
#include "game/screens/reward/SessionRewardExplainPopup.h"

void SessionRewardExplainPopup::awake() {
    BasePopup::awake();
    HideBtn = FindPart<engine::Button>("HideBtn");
    _beforText = FindPart("BeforText");
    _aftorText = FindPart("AftorText");
}

void SessionRewardExplainPopup::ShowBeforText() {
    if (_beforText) _beforText->setActive(true);
    if (_aftorText) _aftorText->setActive(false);
}

void SessionRewardExplainPopup::ShowAftorText() {
    if (_beforText) _beforText->setActive(false);
    if (_aftorText) _aftorText->setActive(true);
}
