#pragma once
// The transfer the slide and jump. This stand-in carries the base's contract; the runner's SlopeJumpState
// carries the runner.
#include "game/race/gimmick/BaseAfterGimmick.h"

class SlopeJump : public BaseAfterGimmick {
public:
    SlopeJump() { AfterGimmickType = ::AfterGimmickType::SlopeJump; }
};
