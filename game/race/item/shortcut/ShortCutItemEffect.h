#pragma once
// The short cut for one runner. Initialising it registers the runner's ShortCut state (before
// the presenter registers the others).
//
// Touching a short-cut item with a rewarded ad ready offers the ad; touching it starts the push
// run either way. The reward switches the runner to the ShortCut state (the portal walk), whose
// end brings it onto the next field in Normal (OnFinishedMoving): field level + 1, that field and
// its lane gimmick current, without the ad-flag action or the goal check of a regular field
// change. An item the short cut ignores (no portal pair onward) does nothing at all.
#include "game/race/item/ItemsEffectBase.h"

class ShortCutItemEffect : public ItemsEffectBase {
public:
    // The arrival on the next field once the portal walk ends.
    void OnFinishedMoving();

protected:
    void OnInitialize() override;
    void OnInvokeEffect(engine::Ref<ItemBase> item) override;
    engine::Task<void> EffectEndCondition(engine::Ref<ItemBase> item, engine::CancelToken token) override;

private:
    void OnRewarded(engine::Ref<ItemBase> item);
};
