/*
 * Fills in the hooks of RideMachineState for the ship. TakeMachine stores the typed _gimmick on
 * entry, and the hooks that measure and move the crossing rely on it; ParamKeys does not, as Init
 * calls it.
 */
#include "game/race/machine/ShipState.h"

#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterModel.h"

RideMachineState::Keys ShipState::ParamKeys() const {
    return {ParamKey::ship_gimmick_move_speed, ParamKey::ship_gimmick_min_move_speed,
            ParamKey::ship_gimmick_max_move_speed, ParamKey::ship_gimmick_speed_rate,
            ParamKey::ship_gimmick_consume_distance};
}

engine::Ref<BaseGimmick> ShipState::TakeMachine() {
    _gimmick = _model->CurrentShipGimmick;
    return _gimmick;
}

std::function<void()>* ShipState::CompleteActionSlot() {
    return _gimmick ? &_gimmick->CompleteAction : nullptr;
}

float ShipState::ConsumeLength() const {
    // Depth sets how many blocks the crossing costs, while Travel spreads them over the ship's own
    // path.
    return _gimmick->Depth;
}

float ShipState::Travel() const {
    return _gimmick->ShipEndTransform ? _gimmick->ShipEndTransform->localPosition().z : 0.0f;
}

float ShipState::Progress() const {
    return _gimmick->ShipTransform ? _gimmick->ShipTransform->localPosition().z : 0.0f;
}

bool ShipState::PastCenter() const {
    return Progress() >= _gimmick->MachineryMoveCenterPosZ;
}

void ShipState::OnSeated() {
    _gimmick->MoveYStart();
}

void ShipState::ShowSpeed(float speed) {
    // With speeds from 2 to 6 the effect appears at 6 and goes at 4 or below. At 5 neither branch
    // runs, so losing a block near full speed does not make it flicker.
    if (speed >= _maxMoveSpeed)
        _gimmick->ShowSpeedEffect();
    else if (speed - _minMoveSpeed <= (_maxMoveSpeed - _minMoveSpeed) * 0.5f)
        _gimmick->HideSpeedEffect();
}

void ShipState::MoveMachine(float speed) {
    _gimmick->MoveShip(speed);
}

bool ShipState::IsMachineComplete() const {
    return _gimmick->IsComplete;
}
