#pragma once
// Every request plays one short selection haptic, whatever its type (the haptics library falls
// back to a plain vibration on devices without haptics, and rumbles a controller if one is
// connected).
#include "game/framework/vibrate/IVibrate.h"

class AndroidVibrator : public IVibrate {
public:
    void Initialize() override {}
    void PlayVibrate(VibrateType Type) override;
    void Release() override {}
};
