#pragma once
// The transfer the chain of trampoline pads. This stand-in carries the base's contract; the runner's
// TrampolineState carries the runner.
#include "game/race/gimmick/BaseAfterGimmick.h"

class Trampoline : public BaseAfterGimmick {
public:
    Trampoline() { AfterGimmickType = ::AfterGimmickType::Trampoline; }
};
