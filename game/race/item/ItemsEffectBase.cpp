/*
 * Drives one item effect as a coroutine with a cancel source of its own for each run. The run
 * calls the hooks of the derived class in turn, and _isStart tells OnInvokeItemEffect whether a
 * run is under way. Initialize has to come first, as the hooks may use StateArgs.
 */
#include "game/race/item/ItemsEffectBase.h"

#include "engine/task/Waits.h"
#include "game/race/item/ItemBase.h"

ItemsEffectBase::~ItemsEffectBase() = default;

void ItemsEffectBase::Initialize(const StateArguments& arguments) {
    StateArgs = arguments;
    OnInitialize();
}

void ItemsEffectBase::OnInvokeItemEffect(engine::Ref<ItemBase> item) {
    if (!ShouldUpdateEffect() && _isStart) return;
    if (cancellationToken) cancellationToken->cancel();
    _isStart = false;
    cancellationToken = std::make_unique<engine::CancelSource>();
    auto token = cancellationToken->token();
    engine::task::start(StartItemEffect(item, token), token);
}

void ItemsEffectBase::CancelItemEffect(const std::function<void()>& onCancel) {
    if (cancellationToken) cancellationToken->cancel();
    // A cancelled run never reaches the end of StartItemEffect, where the flag is normally
    // cleared, so it is cleared here.
    _isStart = false;
    if (onCancel) onCancel();
}

engine::Task<void> ItemsEffectBase::EffectEndCondition(engine::Ref<ItemBase> item,
                                                       engine::CancelToken token) {
    (void)item;
    (void)token;
    co_await engine::task::nextFrame();
}

engine::Task<void> ItemsEffectBase::StartItemEffect(engine::Ref<ItemBase> item, engine::CancelToken token) {
    // Set before the hook, so that a hit caused by the hook itself already counts as a repeat.
    _isStart = true;
    OnInvokeEffect(item);
    auto end = EffectEndCondition(item, token);
    co_await std::move(end);
    OnExpireEffect(item);
    _isStart = false;
}
