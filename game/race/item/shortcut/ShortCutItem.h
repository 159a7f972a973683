#pragma once
// The short-cut floor button in front of an entry portal. The player steps on it: the button
// sinks, the four points of the walk (doorway and inside of the entry portal on this field and
// of the exit portal on the next) are taken, and when a rewarded ad is ready the runner's
// ShortCutItemEffect offers it. After the reward the item hides once the button is down; without
// one it stays, and its button rises when the player steps off.
//
// A button on a field without a portal pair to the next field, or on the last field before the
// goal, is ignored: no press, no points, no ad.
#include <optional>

#include "engine/core/Math.h"
#include "engine/task/Task.h"
#include "game/race/item/ItemBase.h"

class ShortCutGimmick;

class ShortCutItem : public ItemBase {
public:
    engine::Ref<engine::Transform> _loadingImageRoot;
    engine::Ref<engine::Transform> _rewardIconRoot;
    engine::Ref<engine::Transform> _popRoot;
    engine::Ref<engine::Transform> _button;
    engine::Ref<engine::Transform> _denchi;
    engine::Ref<engine::Transform> _box;
    float _defaultButtonPositionY = 0.0f;
    bool _isGotItem = false;
    bool IsPressedButton = false;
    engine::Vec3 EntryPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 EntryPortalPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 ExitPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 ExitPortalPosition{0.0f, 0.0f, 0.0f};

    static constexpr double _loadingImageRollSpeed = 6.0;
    static constexpr float _pressedButtonPositionY = -0.2f;
    static constexpr double _buttonPushSpeed = 0.5;

    // The entry portal of field `level` and the exit portal of the next field, when both are set
    // and the next field is not the goal field.
    struct PortalPair {
        engine::Ref<ShortCutGimmick> entry;
        engine::Ref<ShortCutGimmick> exit;
    };
    static std::optional<PortalPair> PortalPairOf(int level);

    ItemType GetItemType() const override { return ItemType::ShortCut; }
    void OnInitialize() override;
    void OnHit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    void OnExit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    void OnSucceedToAcquisition() override;
    // Scales the spinning part to (1, 1, 1) in 0.5 s, then deactivates it.
    void HideDenchi();

private:
    engine::Task<void> HideWhenPressed();
};
