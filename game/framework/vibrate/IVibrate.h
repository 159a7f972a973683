/*
 * VibratorFactory calls Initialize before handing one out, and QFVibrateManager calls Release
 * before destroying it.
 */
#pragma once
// A haptics back end.
#include "game/framework/vibrate/VibrateType.h"

class IVibrate {
public:
    virtual ~IVibrate() = default;
    virtual void Initialize() = 0;
    virtual void PlayVibrate(VibrateType Type) = 0;
    virtual void Release() = 0;
};
