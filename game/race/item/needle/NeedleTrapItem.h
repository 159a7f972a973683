#pragma once
// A needle trap: it keeps the ids of the runners inside it. A runner that touches it is caught
// (its NeedleTrapItemEffect puts it in the NeedleTrap state) until it has left it again.
#include <vector>

#include "game/race/item/ItemBase.h"

class NeedleTrapItem : public ItemBase {
public:
    std::vector<int> _hitData;

    ItemType GetItemType() const override { return ItemType::NeedleTrap; }
    void OnInitialize() override { _hitData.clear(); }
    void OnHit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    void OnExit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    bool ExistCharacter(int id) const;
};
