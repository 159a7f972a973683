#pragma once
// Adds one component per runner state to the runner's object, initialises each and registers it
// in the model's table, in the order Ready, Normal, FallDown, Gondora, Goal, GoalNormal, Trolley,
// NeedleTrap, Void, Drill, Elevator, Mowing, CarSlope, Ship, Motorcycle, BridgeOnly, SlopeJump,
// Trampoline. (ShortCut is registered by the short-cut item effect, before these.)
#include "engine/core/GameObject.h"

class CharacterModel;
struct StateArguments;

namespace game::race {

void RegisterStates(engine::GameObject& runner, CharacterModel& model, const StateArguments& arguments);

}  // namespace game::race
