#pragma once
// The item skin offer: the item's model filmed into the popup's render texture; the opening flow
// attaches Get and Close.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/screens/reward/SkinPreviewPopup.h"

class ItemPopup : public SkinPreviewPopup {
public:
    static constexpr double ShowAnimationSeconds = 1.5;

    engine::Ref<engine::Button> GetBtn;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Animator> _animator;  // not used

    using BasePopup::Init;
    void Init(const SkinDTO& skin);
    // Step sequence: 1.5 s, then callBack.
    engine::Task<void> ShowAnimation(std::function<void()> callBack);

    engine::Ref<engine::GameObject> SkinModel() const { return _skinModel; }

protected:
    void awake() override;

private:
    engine::Ref<engine::GameObject> _skinModel;
};
