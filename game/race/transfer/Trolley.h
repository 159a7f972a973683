#pragma once
// The transfer the trolley ride with its ski jump. This stand-in carries the base's contract; the runner's
// TrolleyState carries the runner.
#include "game/race/gimmick/BaseAfterGimmick.h"

class Trolley : public BaseAfterGimmick {
public:
    Trolley() { AfterGimmickType = ::AfterGimmickType::Trolley; }
};
