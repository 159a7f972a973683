/*
 * Turns trigger contacts into falls: Init subscribes to the collider, finds the other runner's
 * presenter by tag, and Attack compares block counts and sends one of the two to FallDown. Without
 * a collider nothing is subscribed.
 */
#include "game/race/steering/CharacterCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/framework/vibrate/QFVibrateManager.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/state/InGameTagName.h"

void CharacterCollider::Init(const std::shared_ptr<CharacterModel>& model) {
    _model = model;
    auto collider = getComponent<engine::Collider>();
    if (!collider) return;
    collider->onTriggerEnter()
        .subscribe([this](const engine::Contact& c) {
            if (!_model || _model->CurrentStateType.value() != CharacterStateType::Normal) return;
            if (c.otherCompareTag(InGameTagName::Character))
                Attack(c.otherComponent<CharacterPresenter>());
            else if (c.otherCompareTag(InGameTagName::CarryBall))
                Attack(c.otherComponentOnRoot<CharacterPresenter>());
        })
        .addTo(*this);
}

void CharacterCollider::Attack(engine::Ref<CharacterPresenter> enemy) {
    // A runner can touch its own ball, so a contact that leads back to the same model is dropped.
    if (!enemy || !enemy->Model || enemy->Model == _model) return;
    auto& other = *enemy->Model;
    if (other.CurrentStateType.value() != CharacterStateType::Normal) return;
    const int mine = _model->BlockCount.value();
    const int theirs = other.BlockCount.value();
    if (mine == theirs) return;
    // With 3 blocks against 5 this runner falls, with no sound or vibration from here; those
    // belong to a player's win.
    if (theirs > mine) {
        _model->SetState(CharacterStateType::FallDown);
        return;
    }
    if (_model->IsPlayer)
        if (auto vibrate = QFVibrateManager::I()) vibrate->PlayVibrate(VibrateType::Medium);
    other.SetState(CharacterStateType::FallDown);
    if (_model->IsPlayer)
        if (auto audio = QFAudioManager::I()) {
            audio->StopSE();
            audio->PlaySE("hit", false);
        }
}
