#pragma once
// The back end the game vibrates with: a new, initialised AndroidVibrator.
#include <memory>

#include "game/framework/vibrate/IVibrate.h"

class VibratorFactory {
public:
    static std::unique_ptr<IVibrate> GetVibrator();
};
