#pragma once
// The runner in its lane's gondola: carried to the box's centre in 0.3 s, lifted with the box at
// "gondora_speed" (never above it), then, once the box is up, walked straight forward by any
// steering that does not point back; touching the "End" trigger takes it to the next field.
#include "engine/core/Ref.h"
#include "game/race/transfer/Gondora.h"
#include "game/race/transfer/TransferState.h"

class GondoraState : public TransferState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;
    void OnUpdate(engine::Vec2 dir) override;

    bool IsCarrying() const { return _isCarrying; }

private:
    engine::Ref<Gondora> _gondora;
    bool _isCarrying = false;
    float _carrySpeed = 0.0f;
};
