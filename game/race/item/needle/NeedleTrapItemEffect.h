#pragma once
// A needle trap caught the runner: it is in the NeedleTrap state until it has left the trap
// (the trap no longer holds its id), and back in Normal on the next frame.
//
// The effect also ends when the runner leaves the NeedleTrap state by any other way (a fall, its
// lane gimmick entered from inside the trap): the trap's exits are handled only in that state,
// so waiting for the trap would keep the effect running, and the runner uncatchable, for good.
// The end sets Normal only while the runner is still trapped.
#include "game/race/item/ItemsEffectBase.h"

class NeedleTrapItemEffect : public ItemsEffectBase {
protected:
    void OnInvokeEffect(engine::Ref<ItemBase> item) override;
    engine::Task<void> EffectEndCondition(engine::Ref<ItemBase> item, engine::CancelToken token) override;
    void OnExpireEffect(engine::Ref<ItemBase> item) override;

private:
    bool IsTrapped() const;
};
