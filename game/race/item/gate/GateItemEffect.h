#pragma once
// What a gate does to a runner's block count: n + v, n - v, rate x n (truncated) or n / v
// (integer division), then clamped to 0 .. the runner's limit. The effect runs until the next
// frame, so a second gate touched in the same frame sinks but changes nothing.
#include "game/race/item/ItemType.h"
#include "game/race/item/ItemsEffectBase.h"

class GateItemEffect : public ItemsEffectBase {
public:
    // The count a gate of that kind and operands makes of `count` (before clamping).
    static long long Apply(GateItemType type, int value, float rate, int count);

protected:
    void OnInvokeEffect(engine::Ref<ItemBase> item) override;
};
