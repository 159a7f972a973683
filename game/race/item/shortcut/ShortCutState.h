#pragma once
// The runner walking through a short-cut portal pair. This stand-in has the base behaviour only.
#include <functional>

#include "game/race/state/BaseState.h"

class ShortCutState : public BaseState {
public:
    std::function<void()> _onFinishedMoving;
    void RegisterOnFinishedMoving(std::function<void()> action) { _onFinishedMoving = std::move(action); }
};
