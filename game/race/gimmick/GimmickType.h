#pragma once
// Kinds of lane gimmick, of transfer (after-gimmick) and of goal gimmick. Only the lane kinds
// 6 to 12 have a machine class and a runner state; SkiJump has no transfer class.
enum class GimmickType {
    Bridge = 0,
    SkateWater = 1,
    Stair = 2,
    SkateMagma = 3,
    CircusMagma = 4,
    Slope = 5,
    Drill = 6,
    Elevator = 7,
    Mowing = 8,
    CarSlope = 9,
    Ship = 10,
    Motorcycle = 11,
    BridgeOnly = 12,
};

enum class AfterGimmickType { Gondora = 0, SkiJump = 1, Trolley = 2, SlopeJump = 3, Trampoline = 4 };

enum class GoalGimmickType { Normal = 0 };

enum class GimmickSizeType { S = 0, M = 1, L = 2 };
