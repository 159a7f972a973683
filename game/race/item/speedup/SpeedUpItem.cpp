/*
 * Animates the button and links its press to the hiding of the item. Two flags meet here:
 * _isPressedButton is set when the sinking ends, _isGotItem when the item is acquired. The hide
 * routine starts on the acquisition and waits for the press, so the reward may come before the
 * button is down.
 */
#include "game/race/item/speedup/SpeedUpItem.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/race/item/RewardItemParts.h"

void SpeedUpItem::OnInitialize() {
    if (_symbolRoot) RewardItemParts::Spin(*_symbolRoot, _symbolRollSpeed);
    if (_popRoot)
        engine::tw::localMoveY(*_popRoot, 0.2f, 0.4).relative().loops(-1, engine::tw::LoopType::Yoyo);
    if (_button) _defaultButtonPositionY = _button->localPosition().y;
    _isGotItem = false;
    startRoutine(RewardItemParts::ShowAdReadiness(_loadingImageRoot, _rewardIconRoot));
}

void SpeedUpItem::OnHit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>&) {
    auto self = engine::ref(*this);
    RewardItemParts::SinkButton(_button, _pressedButtonPositionY, _buttonPushSpeed, [self] {
        if (self) self->_isPressedButton = true;
    });
}

void SpeedUpItem::OnExit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>&) {
    // A rise started here would stop a press still under way, and the hide waits for the end of
    // that press.
    if (_isGotItem) return;
    RewardItemParts::MoveButton(_button, _defaultButtonPositionY, _buttonPushSpeed);
}

void SpeedUpItem::OnSucceedToAcquisition() {
    _isGotItem = true;
    startRoutine(HideWhenPressed());
}

engine::Task<void> SpeedUpItem::HideWhenPressed() {
    auto pressed = engine::task::waitUntil([this] { return _isPressedButton; });
    co_await std::move(pressed);
    RewardItemParts::HideItem(transform());
}
