/*
 * Runs the button from touch to disappearance. OnHit takes the portal points and starts the press,
 * whose arrival sets IsPressedButton; OnSucceedToAcquisition sets _isGotItem and starts a routine
 * that waits for IsPressedButton before it scales the item away. _isGotItem also makes OnExit
 * leave the button alone. OnInitialize must come first, since it records the height OnExit returns
 * to.
 */
#include "game/race/item/shortcut/ShortCutItem.h"

#include "engine/core/GameObject.h"
#include "engine/task/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/race/character/CharacterModel.h"
#include "game/race/item/RewardItemParts.h"
#include "game/race/item/shortcut/ShortCutGimmick.h"
#include "game/race/stage/Field.h"
#include "game/race/stage/StageManager.h"

std::optional<ShortCutItem::PortalPair> ShortCutItem::PortalPairOf(int level) {
    auto stage = StageManager::I();
    // With LastFieldLevel 5, levels 0 to 4 pass and level 4 reads fields 4 and 5, so level + 1
    // never goes beyond LastFieldLevel.
    if (!stage || level < 0 || level >= stage->LastFieldLevel()) return std::nullopt;
    const auto& from = stage->FieldList[static_cast<size_t>(level)];
    const auto& to = stage->FieldList[static_cast<size_t>(level) + 1];
    if (!from || !to || to->IsGoal || !from->EntryShortCutGimmick || !to->ExitShortCutGimmick)
        return std::nullopt;
    return PortalPair{from->EntryShortCutGimmick, to->ExitShortCutGimmick};
}

void ShortCutItem::OnInitialize() {
    if (_popRoot)
        engine::tw::localMoveY(*_popRoot, 0.2f, 0.4).relative().loops(-1, engine::tw::LoopType::Yoyo);
    // Taken before a press and used as an absolute target, so repeated presses do not make the
    // rest height drift.
    if (_button) _defaultButtonPositionY = _button->localPosition().y;
    _isGotItem = false;
    startRoutine(RewardItemParts::ShowAdReadiness(_loadingImageRoot, _rewardIconRoot));
    // Half a turn in 5 s needs Incremental: each loop goes on from the last angle, where Restart
    // would snap back 180 degrees.
    if (_denchi)
        engine::tw::localRotate(*_denchi, {0.0f, 180.0f, 0.0f}, 5.0, engine::tw::RotateMode::Add)
            .ease(engine::tw::Ease::Linear)
            .loops(-1, engine::tw::LoopType::Incremental);
    // Without relative() the 1.5 is a local height, not a distance, unlike the 0.2 of _popRoot.
    if (_box)
        engine::tw::localMoveY(*_box, 1.5f, 0.5)
            .ease(engine::tw::Ease::OutSine)
            .loops(-1, engine::tw::LoopType::Yoyo);
}

void ShortCutItem::OnHit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>& model) {
    if (!model) return;
    const auto pair = PortalPairOf(model->FieldLevel.value());
    if (!pair) return;
    EntryPosition = pair->entry->DoorwayPointPosition();
    EntryPortalPosition = pair->entry->PortalPointPosition();
    ExitPosition = pair->exit->DoorwayPointPosition();
    ExitPortalPosition = pair->exit->PortalPointPosition();
    auto self = engine::ref(*this);
    RewardItemParts::SinkButton(_button, _pressedButtonPositionY, _buttonPushSpeed, [self] {
        if (self) self->IsPressedButton = true;
    });
}

void ShortCutItem::OnExit(engine::Ref<CharacterView>, const std::shared_ptr<CharacterModel>&) {
    if (_isGotItem) return;
    RewardItemParts::MoveButton(_button, _defaultButtonPositionY, _buttonPushSpeed);
}

void ShortCutItem::OnSucceedToAcquisition() {
    _isGotItem = true;
    startRoutine(HideWhenPressed());
}

engine::Task<void> ShortCutItem::HideWhenPressed() {
    auto pressed = engine::task::waitUntil([this] { return IsPressedButton; });
    co_await std::move(pressed);
    RewardItemParts::HideItem(transform());
}

void ShortCutItem::HideDenchi() {
    if (!_denchi) return;
    auto denchi = _denchi;
    engine::tw::scale(*denchi, 1.0f, 0.5).onComplete([denchi] {
        if (denchi) denchi->gameObject().setActive(false);
    });
}
