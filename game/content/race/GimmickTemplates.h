#pragma once
// Default lane gimmick templates, one per kind, under "Gimmicks/": Drill, Mowing, Motorcycle,
// Elevator, Ship, BridgeOnly, CarSlopeS, CarSlopeM, CarSlopeL; and the lane's ad flag
// "Prefabs/AdsFlag" and the tutorial arrow "Prefabs/ArrowTutorial".
//
// Every lane gimmick keeps the lane contract: a "Start" trigger (a direct child) at its entry, the
// "StartPoint", the "End" exit carrying the "End" trigger, an "EndWall" (off), the "PlugSet"
// socket, and a lane strip painted in the owner's colour; then its own machine on top, each kind
// with its own silhouette and colour.
namespace game::content::race {

class GimmickTemplates {
public:
    static constexpr float LaneWidth = 3.6f;
    static void Register();
};

}  // namespace game::content::race
