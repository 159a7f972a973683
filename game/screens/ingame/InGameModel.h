#pragma once
// The stage order row and the stage row of one "InGame" scene.
#include <utility>

#include "game/data/master/stage/StageDTO.h"
#include "game/data/master/stage/StageOrderDTO.h"
#include "game/screens/ingame/ResultType.h"

class InGameModel {
public:
    InGameModel(StageOrderDTO order, StageDTO stage) : Order(std::move(order)), Stage(std::move(stage)) {}

    // Held for the analytics of a result; no flow reads it.
    ::ResultType ResultType = ::ResultType::TimeOut;
    StageOrderDTO Order;
    StageDTO Stage;

    void SetResultType(::ResultType type) { ResultType = type; }
};
