#pragma once
// Kinds of item, and the key of a runner's item-effect table. SnowBallPiece and CallOpponent have
// no item class and no effect.
enum class ItemType {
    SpeedUp = 0,
    ShortCut = 1,
    SnowBallPiece = 2,
    NeedleTrap = 3,
    CallOpponent = 4,
    Gate = 5
};

enum class GateItemType { Plus = 0, Minus = 1, Multiplied = 2, Divided = 3 };
