/*
 * Moves the runner along the bridge and watches its z for two thresholds: behind the start it goes
 * back to Normal, at the centre the player's passing is reported. OnStart must find the gimmick
 * first; the contact handler and OnUpdate do nothing without it. Leaving forward comes from the
 * End contact, not from a position.
 */
#include "game/race/machine/BridgeOnlyState.h"

#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/common/RaceParam.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/NPCCaller.h"

void BridgeOnlyState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    _moveSpeedParam = game::race::RaceParam::Positive(ParamKey::bridge_only_gimmick_move_speed);
    SubscribeContacts([this](const engine::Contact& c) {
        if (c.otherCompareTag(InGameTagName::End) && _gimmick) LeaveAtEnd(*_gimmick);
    });
}

float BridgeOnlyState::moveSpeed() const {
    return _model->AdjustMovingSpeed(_moveSpeedParam);
}

void BridgeOnlyState::OnStart() {
    BeginVisit();
    _gimmick = _model->CurrentBridgeOnlyGimmick;
    if (!_gimmick) {
        EnterNextField();
        return;
    }
    _gimmickStartPosZ = PlaceAtStart(*_gimmick);
}

void BridgeOnlyState::OnUpdate(engine::Vec2 dir) {
    if (!_gimmick) return;
    AnimateWalk(dir);
    if (NoInput(dir)) return;
    Walk(dir, moveSpeed());
    CheckReturn();
    // CheckReturn may just have switched to Normal, and the centre test belongs to this state
    // only.
    if (IsCurrentType()) CheckPosition();
}

void BridgeOnlyState::CheckReturn() {
    // With a start z of 10 the runner returns below 9.85, so a small step back is tolerated.
    if (transform().position().z < _gimmickStartPosZ - 0.15f && !IsSetPlug)
        _model->SetState(CharacterStateType::Normal);
}

void BridgeOnlyState::CheckPosition() {
    if (transform().position().z < _gimmick->CenterPosZ || _gimmick->ShouldPassedThroughCenter ||
        !_model->IsPlayer)
        return;
    if (_npcCaller) _npcCaller->TryCall();
    _gimmick->PassThroughCenter();
}
