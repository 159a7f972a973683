#pragma once
// A runner's speed-up: while IsSpeedUp is set every speed and time the runner reads through
// CharacterModel.AdjustMovingSpeed is multiplied by "move_speedup_rate". This stand-in never
// sets it.
#include "game/base/constants/ParamKey.h"
#include "game/race/common/RaceParam.h"
#include "game/race/item/ItemsEffectBase.h"

class SpeedUpItemEffect : public ItemsEffectBase {
public:
    bool IsSpeedUp = false;
    float _activeTime = 0.0f;

protected:
    void OnInitialize() override {
        IsSpeedUp = false;
        _activeTime = game::race::RaceParam::Get(ParamKey::move_speedup_time);
    }
};
