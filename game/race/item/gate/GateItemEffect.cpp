#include "game/race/item/gate/GateItemEffect.h"

#include <cmath>

#include "game/race/character/CharacterModel.h"
#include "game/race/item/gate/GateItem.h"

namespace {
constexpr long long kHuge = 1LL << 40;
}  // namespace

long long GateItemEffect::Apply(GateItemType type, int value, float rate, int count) {
    const long long n = count;
    switch (type) {
        case GateItemType::Plus:
            return n + value;
        case GateItemType::Minus:
            return n - value;
        case GateItemType::Multiplied: {
            // In float, as the rate is written: x2.3 on 10 blocks gives 23, not 22.
            const float product = std::trunc(rate * static_cast<float>(count));
            if (!std::isfinite(product)) return product > 0 ? kHuge : 0;
            return static_cast<long long>(std::fmax(std::fmin(product, 1e12f), -1e12f));
        }
        case GateItemType::Divided:
            // The field shows a divide gate only with a divisor above 1; a gate set up otherwise
            // leaves the count as it is rather than divide by zero.
            return value == 0 ? n : n / value;
    }
    return n;
}

void GateItemEffect::OnInvokeEffect(engine::Ref<ItemBase> item) {
    auto gate = item ? item.as<GateItem>() : engine::Ref<GateItem>();
    if (!gate) return;
    CharacterModel& model = GetCharacterModel();
    const long long result = Apply(gate->GateType(), gate->Value(), gate->Rate(), model.BlockCount.value());
    if (result >= model.LimitBlockCount)
        model.SetMaxBlockCount();
    else if (result <= 0)
        model.ResetBlockCount();
    else
        model.SetBlockCount(static_cast<int>(result));
}
