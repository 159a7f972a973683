#include "game/race/item/shortcut/ShortCutItemEffect.h"

#include "engine/core/GameObject.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/item/shortcut/ShortCutState.h"
#include "game/race/view/CharacterView.h"

void ShortCutItemEffect::OnInitialize() {
    auto view = GetCharacterView();
    if (!view) return;
    auto state = view->gameObject().addComponent<ShortCutState>();
    state->Init(StateArgs, CharacterStateType::ShortCut);
    GetCharacterModel().AddState(CharacterStateType::ShortCut, state);
    state->_onFinishedMoving = [this] { OnFinishedMoving(); };
}
