#pragma once
// Default transfer templates under "AfterGimmicks/": Gondora (a lift box, rises 4), Trolley (a
// rail ride), SlopeJump (a slide with a take-off), Trampoline (a row of pads). Each carries its
// transfer's class, its size and its "End" point, with the lane-coloured parts in _renderers.
namespace game::content::race {

class TransferTemplates {
public:
    static void Register();
};

}  // namespace game::content::race
