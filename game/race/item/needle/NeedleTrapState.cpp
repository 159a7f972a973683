/*
 * Moves a runner through a needle trap: contact events mark when it is on the needles, take its
 * blocks and let it out, while OnUpdate turns input into animation and movement. Init subscribes
 * the contacts once, and their handlers share _isMoving and _isHittingPlayer with the update.
 * OnStart clears both flags, so a second trap starts fresh. Init must have run before the other
 * steps, since they use the movement helper it builds.
 */
#include "game/race/item/needle/NeedleTrapState.h"

#include <string>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "game/framework/audio/QFAudioManager.h"
#include "game/race/character/CharacterAnimator.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/gimmick/BaseGimmick.h"
#include "game/race/item/ItemBase.h"
#include "game/race/item/needle/NeedleTrapItem.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/race/state/InGameTagName.h"
#include "game/race/steering/CharacterMovement.h"
#include "game/race/view/CharacterView.h"

namespace {
constexpr int kUpperLayer = 1;

bool IsNeedleTrap(const engine::Ref<ItemBase>& item) {
    return item && item->GetItemType() == ItemType::NeedleTrap;
}
void StopBgm() {
    if (auto audio = QFAudioManager::I()) audio->StopBGM();
}
}  // namespace

NeedleTrapState::NeedleTrapState() = default;
NeedleTrapState::~NeedleTrapState() = default;

void NeedleTrapState::Init(const StateArguments& arguments, CharacterStateType type) {
    BaseState::Init(arguments, type);
    _movement = std::make_unique<CharacterMovement>(_model, _controller, _view, _agent);
    SubscribeContacts();
}

// The subscriptions outlast one stay in the trap, so each handler first tests that this state is
// current; without that, contacts made in other states would act here too.
void NeedleTrapState::SubscribeContacts() {
    if (_controller) {
        _controller->onTriggerEnter()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType()) return;
                if (c.otherCompareTag(InGameTagName::Start)) {
                    auto gimmick = c.otherComponentOnParent<BaseGimmick>();
                    // A start trigger of another lane carries a different CharacterID and is
                    // ignored.
                    if (gimmick && gimmick->CharacterID == _model->CharacterID) EnterGimmick(gimmick);
                    return;
                }
                if (!c.otherCompareTag(InGameTagName::Item)) return;
                auto item = c.otherComponent<ItemBase>();
                if (!item) return;
                if (IsNeedleTrap(item))
                    _isHittingPlayer = true;
                else if (_model->IsPlayer)
                    EnterItem(item);
            })
            .addTo(*this);
        _controller->onTriggerExit()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType() || !c.otherCompareTag(InGameTagName::Item)) return;
                auto item = c.otherComponent<ItemBase>();
                // The player reports the exit from any item, other runners only the exit from a
                // needle trap.
                if (item && (_model->IsPlayer || IsNeedleTrap(item))) ExitItem(item);
            })
            .addTo(*this);
    }
    if (auto skin = _view ? _view->SkinCollider() : engine::Ref<engine::Collider>()) {
        skin->onTriggerExit()
            .subscribe([this](const engine::Contact& c) {
                // Once the controller has touched the needles, its own exit decides, and the
                // skin's exit no longer counts.
                if (!IsCurrentType() || _isHittingPlayer || !c.otherCompareTag(InGameTagName::Item)) return;
                auto item = c.otherComponent<ItemBase>();
                if (IsNeedleTrap(item)) ExitItem(item);
            })
            .addTo(*this);
        skin->onTriggerStay()
            .subscribe([this](const engine::Contact& c) {
                if (!IsCurrentType() || !_isMoving || !c.otherCompareTag(InGameTagName::Item)) return;
                OnSkinStay();
            })
            .addTo(*this);
    }
}

void NeedleTrapState::OnStart() {
    _snowDistance = 0.0f;
    _isHittingPlayer = false;
    _isMoving = false;
    // Distance is measured from here; a position kept from an earlier trap would count as walked.
    if (_view) _prevPos = _view->transform().position();
    _movement->OnStart(_model->CurrentField, 1.0f);
    _model->DecreaseBlockCount();
}

void NeedleTrapState::OnUpdate(engine::Vec2 dir) {
    // Set first, because both calls below and the skin's stay handler read it.
    _isMoving = !NoInput(dir);
    PlayMovingAnimation();
    Move(dir);
}

void NeedleTrapState::PlayMovingAnimation() {
    if (!_animator) return;
    if (!_isMoving) {
        _animator->SetUpperLayerWeight(0.0f);
        _animator->Play(AnimatorStateName::Idle);
        return;
    }
    // With no blocks left there is nothing to push, so the upper layer is turned off and the
    // damage animation plays, on the needles or off them.
    if (_model->BlockCount.value() == 0) {
        _animator->SetUpperLayerWeight(0.0f);
        _animator->Play(AnimatorStateName::NeedleDamage);
        return;
    }
    _animator->SetUpperLayerWeight(1.0f);
    if (_animator->Animator) _animator->Animator->play(std::string(AnimatorStateName::Push), kUpperLayer);
    _animator->Play(_isHittingPlayer ? AnimatorStateName::NeedleDamage : AnimatorStateName::Run);
}

void NeedleTrapState::Move(engine::Vec2 dir) {
    if (!_isMoving) {
        // Tested for the player only, so that another runner standing still does not stop the
        // music.
        if (_model->IsPlayer) StopBgm();
        return;
    }
    _movement->Move(dir, _isHittingPlayer ? HitSpeedFactor : 1.0f);
    if (_model->IsPlayer)
        if (auto audio = QFAudioManager::I()) audio->PlayBGM("walk", true);
}

void NeedleTrapState::OnSkinStay() {
    if (!_view) return;
    const engine::Vec3 at = _view->transform().position();
    _snowDistance += glm::length(at - _prevPos);
    _prevPos = at;
    // With the default _snowReductionDistance of 0.0 even a step of no length passes (0.0 >= 0.0),
    // so each call takes a block. A larger value would take one block per that distance and drop
    // any excess, as the sum restarts at zero.
    if (_snowDistance >= _snowReductionDistance) {
        _model->DecreaseBlockCount();
        _snowDistance = 0.0f;
    }
}

void NeedleTrapState::OnEnd() {
    BaseState::OnEnd();
    if (_model->IsPlayer) StopBgm();
    _movement->OnEnd();
}
