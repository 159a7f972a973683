#pragma once
#include "game/framework/vibrate/IVibrate.h"

// A back end that does nothing.
class EmptyVibrator : public IVibrate {
public:
    void Initialize() override {}
    void PlayVibrate(VibrateType) override {}
    void Release() override {}
};
