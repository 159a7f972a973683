#pragma once
// Impact haptics by type: Medium and Heavy impacts, a selection change for anything else. The
// game creates only the Android back end; this one is kept for other targets.
#include "game/framework/vibrate/IVibrate.h"

class iOSVibrator : public IVibrate {
public:
    static constexpr int MediumImpactMs = 20;
    static constexpr int HeavyImpactMs = 40;

    void Initialize() override { _prepared = true; }
    void PlayVibrate(VibrateType Type) override;
    void Release() override { _prepared = false; }
    bool IsPrepared() const { return _prepared; }

private:
    bool _prepared = false;
};
