/*
 * Holds a runner in the NeedleTrap state while it is in the trap. Invoking sets the state, the
 * wait watches both the trap's list and the runner's state, and expiring restores Normal.
 */
#include "game/race/item/needle/NeedleTrapItemEffect.h"

#include "engine/task/Waits.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/item/needle/NeedleTrapItem.h"

bool NeedleTrapItemEffect::IsTrapped() const {
    return GetCharacterModel().CurrentStateType.value() == CharacterStateType::NeedleTrap;
}

void NeedleTrapItemEffect::OnInvokeEffect(engine::Ref<ItemBase>) {
    GetCharacterModel().SetState(CharacterStateType::NeedleTrap);
}

engine::Task<void> NeedleTrapItemEffect::EffectEndCondition(engine::Ref<ItemBase> item, engine::CancelToken) {
    auto trap = item ? item.as<NeedleTrapItem>() : engine::Ref<NeedleTrapItem>();
    if (!trap) {
        co_await engine::task::nextFrame();
        co_return;
    }
    const int id = GetCharacterModel().CharacterID;
    // The wait also ends if the trap is destroyed or something else changes the runner's state.
    auto held = engine::task::waitUntil(
        [this, trap, id] { return !trap || !trap->ExistCharacter(id) || !IsTrapped(); });
    co_await std::move(held);
}

void NeedleTrapItemEffect::OnExpireEffect(engine::Ref<ItemBase>) {
    // A state set by something else in the meantime is kept and not overwritten with Normal.
    if (IsTrapped()) GetCharacterModel().SetState(CharacterStateType::Normal);
}
