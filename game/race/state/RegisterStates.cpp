/*
 * Fills one runner's state table by pairing each state class with its enum value. RegisterStates
 * lists the pairs and Add does the same three steps for each: create the component, initialise it,
 * hand it to the model.
 */
#include "game/race/state/RegisterStates.h"

#include "game/race/character/CharacterModel.h"
#include "game/race/goal/GoalNormalState.h"
#include "game/race/goal/GoalState.h"
#include "game/race/item/needle/NeedleTrapState.h"
#include "game/race/machine/BridgeOnlyState.h"
#include "game/race/machine/CarSlopeState.h"
#include "game/race/machine/DrillState.h"
#include "game/race/machine/ElevatorState.h"
#include "game/race/machine/MotorcycleState.h"
#include "game/race/machine/MowingState.h"
#include "game/race/machine/ShipState.h"
#include "game/race/state/FallDownState.h"
#include "game/race/state/NormalState.h"
#include "game/race/state/ReadyState.h"
#include "game/race/state/VoidState.h"
#include "game/race/transfer/GondoraState.h"
#include "game/race/transfer/SlopeJumpState.h"
#include "game/race/transfer/TrampolineState.h"
#include "game/race/transfer/TrolleyState.h"

namespace game::race {

namespace {
// The same type goes to Init and to AddState, so the state's own idea of its type matches its key
// in the table. S needs BaseState's Init signature.
template <class S>
void Add(engine::GameObject& runner, CharacterModel& model, const StateArguments& arguments,
         CharacterStateType type) {
    auto state = runner.addComponent<S>();
    // Runs before AddState, so the table receives a state that is already set up. For NormalState
    // this call also builds the movement helper and the contact subscriptions.
    state->Init(arguments, type);
    model.AddState(type, state);
}
}  // namespace

// Call it once per runner: a second call would add a second set of components, each with its own
// subscriptions. A new state type needs a line here to be registered with the others. No state is
// started here; OnStart is not called.
void RegisterStates(engine::GameObject& runner, CharacterModel& model, const StateArguments& a) {
    using T = CharacterStateType;
    Add<ReadyState>(runner, model, a, T::Ready);
    Add<NormalState>(runner, model, a, T::Normal);
    Add<FallDownState>(runner, model, a, T::FallDown);
    Add<GondoraState>(runner, model, a, T::Gondora);
    Add<GoalState>(runner, model, a, T::Goal);
    Add<GoalNormalState>(runner, model, a, T::GoalNormal);
    Add<TrolleyState>(runner, model, a, T::Trolley);
    Add<NeedleTrapState>(runner, model, a, T::NeedleTrap);
    Add<VoidState>(runner, model, a, T::Void);
    Add<DrillState>(runner, model, a, T::Drill);
    Add<ElevatorState>(runner, model, a, T::Elevator);
    Add<MowingState>(runner, model, a, T::Mowing);
    Add<CarSlopeState>(runner, model, a, T::CarSlope);
    Add<ShipState>(runner, model, a, T::Ship);
    Add<MotorcycleState>(runner, model, a, T::Motorcycle);
    Add<BridgeOnlyState>(runner, model, a, T::BridgeOnly);
    Add<SlopeJumpState>(runner, model, a, T::SlopeJump);
    Add<TrampolineState>(runner, model, a, T::Trampoline);
}

}  // namespace game::race
