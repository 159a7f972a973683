#pragma once
// Base of every item on a field (gates, needle traps, the speed-up and short-cut buttons). What
// an item does to a runner is carried out by that runner's item effect of the same ItemType;
// the item itself reacts to being touched and left.
//
// A runner's state calls OnHitCharacter and OnExitCharacter (BaseState.EnterItem / ExitItem),
// then hands the item to the model's effect (CharacterModel.SetInvokeItemEffect).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/item/ItemType.h"

class CharacterView;
class CharacterModel;

class ItemBase : public engine::Component {
public:
    virtual ItemType GetItemType() const = 0;

    void OnHitCharacter(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) {
        OnHit(view, model);
    }
    void OnExitCharacter(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) {
        OnExit(view, model);
    }

    // Set-up when the component is created.
    virtual void OnInitialize() {}
    virtual void OnHit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) {
        (void)view;
        (void)model;
    }
    virtual void OnExit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) {
        (void)view;
        (void)model;
    }
    // The rewarded items override it: their ad has paid out.
    virtual void OnSucceedToAcquisition() {}

protected:
    void awake() override { OnInitialize(); }
};
