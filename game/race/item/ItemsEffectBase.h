#pragma once
// What an item does to one runner; every runner owns one effect per item type (created and
// registered by its presenter in the order SpeedUp, ShortCut, NeedleTrap, Gate).
//
// OnInvokeItemEffect(item): a running effect is never restarted (unless ShouldUpdateEffect);
// otherwise the previous run is cancelled and a new one starts at once:
//   OnInvokeEffect(item); await EffectEndCondition(item, token); OnExpireEffect(item).
// A cancelled wait ends the run without OnExpireEffect. The run ends with the effect (and so
// with the runner).
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/task/CancelSource.h"
#include "engine/task/Task.h"
#include "game/race/character/StateArguments.h"

class ItemBase;

class ItemsEffectBase : public std::enable_shared_from_this<ItemsEffectBase> {
public:
    virtual ~ItemsEffectBase();

    // Stores the arguments, then OnInitialize.
    void Initialize(const StateArguments& arguments);
    void OnInvokeItemEffect(engine::Ref<ItemBase> item);
    // Cancels the run, clears IsStart and calls onCancel (when given).
    void CancelItemEffect(const std::function<void()>& onCancel);
    bool IsStart() const { return _isStart; }

    CharacterModel& GetCharacterModel() const { return *StateArgs.Model; }
    const std::shared_ptr<CharacterModel>& ModelPtr() const { return StateArgs.Model; }
    engine::Ref<engine::CharacterController> CharacterController() const { return StateArgs.Controller; }
    engine::Ref<CharacterAnimator> GetCharacterAnimator() const { return StateArgs.Animator; }
    engine::Ref<CharacterView> GetCharacterView() const { return StateArgs.View; }
    engine::Ref<engine::NavAgent> CharacterAgent() const { return StateArgs.Agent; }

protected:
    // Whether a new hit restarts a running effect.
    virtual bool ShouldUpdateEffect() const { return false; }
    virtual void OnInitialize() {}
    virtual void OnInvokeEffect(engine::Ref<ItemBase> item) { (void)item; }
    virtual void OnExpireEffect(engine::Ref<ItemBase> item) { (void)item; }
    // Completes when the effect is over; the base waits one frame.
    virtual engine::Task<void> EffectEndCondition(engine::Ref<ItemBase> item, engine::CancelToken token);

    StateArguments StateArgs;
    bool _isStart = false;

private:
    engine::Task<void> StartItemEffect(engine::Ref<ItemBase> item, engine::CancelToken token);
    std::unique_ptr<engine::CancelSource> cancellationToken;
};
