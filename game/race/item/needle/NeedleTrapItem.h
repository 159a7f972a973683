#pragma once
// A needle trap: it keeps the ids of the runners inside it.
#include <algorithm>
#include <vector>

#include "game/race/character/CharacterModel.h"
#include "game/race/item/ItemBase.h"

class NeedleTrapItem : public ItemBase {
public:
    std::vector<int> _hitData;

    ItemType GetItemType() const override { return ItemType::NeedleTrap; }
    void OnInitialize() override { _hitData.clear(); }
    void OnHit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>& model) override {
        if (model && !ExistCharacter(model->CharacterID)) _hitData.push_back(model->CharacterID);
    }
    void OnExit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>& model) override {
        if (model) std::erase(_hitData, model->CharacterID);
    }
    bool ExistCharacter(int id) const {
        return std::find(_hitData.begin(), _hitData.end(), id) != _hitData.end();
    }
};
