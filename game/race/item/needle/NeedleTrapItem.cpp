/*
 * Keeps the set of runner ids now inside the trap, which NeedleTrapItemEffect polls to learn when
 * to let a runner go.
 */
#include "game/race/item/needle/NeedleTrapItem.h"

#include <algorithm>

#include "game/race/character/CharacterModel.h"

void NeedleTrapItem::OnHit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>& model) {
    // Each id is stored once, however often the runner hits the trap.
    if (model && !ExistCharacter(model->CharacterID)) _hitData.push_back(model->CharacterID);
}

void NeedleTrapItem::OnExit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>& model) {
    if (model) std::erase(_hitData, model->CharacterID);
}

bool NeedleTrapItem::ExistCharacter(int id) const {
    return std::find(_hitData.begin(), _hitData.end(), id) != _hitData.end();
}
