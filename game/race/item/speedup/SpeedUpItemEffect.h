#pragma once
// A runner's speed-up. Touching a speed-up item while not sped up and with a rewarded ad ready
// offers the ad; its reward sets IsSpeedUp, while which every speed and time the runner reads
// through CharacterModel.AdjustMovingSpeed is multiplied by "move_speedup_rate". The effect runs
// "move_speedup_time" seconds of scaled time from the touch (the frozen seconds of the ad do not
// count), sped up or not, and a touch meanwhile starts nothing.
#include "game/race/item/ItemsEffectBase.h"

class SpeedUpItemEffect : public ItemsEffectBase {
public:
    bool IsSpeedUp = false;
    float _activeTime = 0.0f;

protected:
    void OnInitialize() override;
    void OnInvokeEffect(engine::Ref<ItemBase> item) override;
    engine::Task<void> EffectEndCondition(engine::Ref<ItemBase> item, engine::CancelToken token) override;
    void OnExpireEffect(engine::Ref<ItemBase> item) override;

private:
    void OnRewarded(engine::Ref<ItemBase> item);
};
