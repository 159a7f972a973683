#pragma once
// The speed-up floor button. The player steps on it: the button sinks, and when a rewarded ad is
// ready the runner's SpeedUpItemEffect offers it; after the reward the item hides once the
// button is down. Without a reward it stays, and its button rises when the player steps off.
// Above it a symbol spins and bobs, and a loading spinner turns into the reward icon once a
// rewarded ad is ready (only a display: readiness is tested again at the touch).
#include "engine/task/Task.h"
#include "game/race/item/ItemBase.h"

class SpeedUpItem : public ItemBase {
public:
    engine::Ref<engine::Transform> _loadingImageRoot;
    engine::Ref<engine::Transform> _rewardIconRoot;
    engine::Ref<engine::Transform> _symbolRoot;
    engine::Ref<engine::Transform> _popRoot;
    engine::Ref<engine::Transform> _button;
    float _defaultButtonPositionY = 0.0f;
    bool _isGotItem = false;
    bool _isPressedButton = false;

    static constexpr double _loadingImageRollSpeed = 6.0;
    static constexpr double _symbolRollSpeed = 6.0;
    static constexpr float _pressedButtonPositionY = -0.2f;
    static constexpr double _buttonPushSpeed = 0.5;

    ItemType GetItemType() const override { return ItemType::SpeedUp; }
    void OnInitialize() override;
    void OnHit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    void OnExit(engine::Ref<CharacterView> view, const std::shared_ptr<CharacterModel>& model) override;
    void OnSucceedToAcquisition() override;

private:
    engine::Task<void> HideWhenPressed();
};
