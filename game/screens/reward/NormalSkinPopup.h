#pragma once
// The gift skin offer: the skin's preview model, running, filmed into the popup's render texture;
// the opening flow attaches Get and Close.
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/task/Task.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/screens/reward/SkinPreviewPopup.h"

class NormalSkinPopup : public SkinPreviewPopup {
public:
    static constexpr double ShowAnimationSeconds = 1.5;

    engine::Ref<engine::Button> GetBtn;
    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Transform> _skinTransform;
    engine::Ref<engine::Animator> _animator;

    using BasePopup::Init;
    void Init(const SkinDTO& skin);
    // Step sequence: "Kick" on the preview (when it has an animator), 1.5 s, then callBack.
    engine::Task<void> ShowAnimation(std::function<void()> callBack);

protected:
    void awake() override;
};
