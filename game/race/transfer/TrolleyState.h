#pragma once
// The runner on its lane's trolley: it vaults into the cart (0.4 s), rides it to FirstTrn,
// MiddleTrn and EndTrn (durations read once, when the state is created), and jumps to 1 unit
// into the next field at the x it entered with. Half a second after the take-off the cart drops
// away and is switched off.
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "game/race/transfer/TransferState.h"
#include "game/race/transfer/Trolley.h"

class TrolleyState : public TransferState {
public:
    void Init(const StateArguments& arguments, CharacterStateType type) override;
    void OnStart() override;

private:
    static engine::Task<void> Ride(engine::Ref<TrolleyState> self, int visit);

    engine::Ref<Trolley> _trolley;
    engine::Ref<engine::Transform> _trolleyTrn;
    float _firstDuration = 0.0f;
    float _middleDuration = 0.0f;
    float _lastDuration = 0.0f;
    float _jumpDuration = 0.0f;
    float _jumpPower = 0.0f;
};
