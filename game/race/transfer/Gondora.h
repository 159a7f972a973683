#pragma once
// The transfer the lift box that raises a runner to the next field. This stand-in carries the base's
// contract; the runner's GondoraState carries the runner.
#include "game/race/gimmick/BaseAfterGimmick.h"

class Gondora : public BaseAfterGimmick {
public:
    Gondora() { AfterGimmickType = ::AfterGimmickType::Gondora; }
    bool IsCompleteCarry = false;
    // Shuts the entry behind the runner (the gondola state runs the lift).
    void CloseEnterDoor() {}
};
