#pragma once
// The transfer templates under "AfterGimmicks/": Gondora (a yellow lift box in a steel tower,
// rising 4, its exit trigger "End" at the top), Trolley (a cart on a dipping rail), SlopeJump (a
// ladder tower, a chute and a kicker) and Trampoline (four pink pads in a pit, stepping up 1).
// Each carries its transfer's class with its size, its way points and the parts in the lane
// colour.
namespace game::content::race {

class TransferTemplates {
public:
    static void Register();
};

}  // namespace game::content::race
