/*
 * Gives the shared ride logic the elevator's parameters, measurements and effects, and passes its
 * movement on to the platform. Heights are the platform's local y, and MarkStart must record the
 * starting height before Travel or Progress means anything. TakeMachine sets _gimmick, which most
 * of the other methods use without a null test.
 */
#include "game/race/machine/ElevatorState.h"

#include "game/base/constants/ParamKey.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/machine/MachineSound.h"

RideMachineState::Keys ElevatorState::ParamKeys() const {
    return {ParamKey::elevator_gimmick_move_speed, ParamKey::elevator_gimmick_min_move_speed,
            ParamKey::elevator_gimmick_max_move_speed, ParamKey::elevator_gimmick_speed_rate,
            ParamKey::elevator_gimmick_consume_distance};
}

engine::Ref<BaseGimmick> ElevatorState::TakeMachine() {
    _gimmick = _model->CurrentElevatorGimmick;
    return _gimmick;
}

// Points into the machine itself, so it is good only while _gimmick stays the same; null means
// there is no machine to leave an action on.
std::function<void()>* ElevatorState::CompleteActionSlot() {
    return _gimmick ? &_gimmick->CompleteAction : nullptr;
}

float ElevatorState::PlatformLocalY() const {
    return _gimmick && _gimmick->ElevatorTransform ? _gimmick->ElevatorTransform->localPosition().y : 0.0f;
}

float ElevatorState::ConsumeLength() const {
    return _gimmick->ConsumeDepath;
}

// From a start of 1 to a top of 5 the travel is 4.
float ElevatorState::Travel() const {
    const float top =
        _gimmick->ElevatorEndTransform ? _gimmick->ElevatorEndTransform->localPosition().y : 0.0f;
    return top - _startElLocalPositionY;
}

void ElevatorState::MarkStart() {
    _startElLocalPositionY = PlatformLocalY();
}

float ElevatorState::Progress() const {
    return PlatformLocalY() - _startElLocalPositionY;
}

// Compares the raw local height, not Progress, so the centre must be given in the same local space
// as the platform.
bool ElevatorState::PastCenter() const {
    return PlatformLocalY() >= _gimmick->MachineryMoveCenterPosY;
}

void ElevatorState::OnSeated() {
    if (_gimmick->CharacterID == 0) game::race::PlayMachineCue("elevator");
}

// With a range of 2 to 6, a speed of 4 is still slow (4 - 2 <= 2), 5 changes nothing and 6 is full
// speed. Full speed is tested first, so it wins when minimum and maximum are equal.
void ElevatorState::ShowSpeed(float speed) {
    if (speed >= _maxMoveSpeed) {
        _gimmick->HideSlowEffect();
        _panicSpeed = 2.0f;
    } else if (speed - _minMoveSpeed <= (_maxMoveSpeed - _minMoveSpeed) * 0.5f) {
        _gimmick->ShowSlowEffect();
        _panicSpeed = 6.0f;
    }
}

void ElevatorState::MoveMachine(float speed) {
    _gimmick->MoveElevator(speed);
}

bool ElevatorState::IsMachineComplete() const {
    return _gimmick->IsComplete;
}
