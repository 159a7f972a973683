/*
 * Places a skin's model in front of the preview camera and plays its animations. Init has to come
 * before ShowAnimation for the kick to be seen, because Init is what finds the animator.
 */
#include "game/screens/reward/NormalSkinPopup.h"

#include "engine/core/Log.h"
#include "engine/task/Waits.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/state/AnimatorStateName.h"

void NormalSkinPopup::awake() {
    SkinPreviewPopup::awake();
    GetBtn = FindPart<engine::Button>("GetBtn");
    CloseBtn = FindPart<engine::Button>("CloseBtn");
}

void NormalSkinPopup::Init(const SkinDTO& skin) {
    BasePopup::Init();
    CreateRenderTexture();
    auto model = SkinPreview::PlaceModel(ResourcesData::SkinPreviewPath, skin.Name, gameObject().transform(),
                                         {0.1f, -1.2f, 0.0f}, {10.0f, 210.0f, 0.0f});
    if (!model) {
        // Without its preview the skin's race template still shows what is offered.
        model = SkinPreview::PlaceModel(ResourcesData::SkinPath, skin.Name, gameObject().transform(),
                                        {0.1f, -1.2f, 0.0f}, {10.0f, 210.0f, 0.0f});
    }
    // With neither template found the popup stays usable: its buttons were set in awake, and
    // ShowAnimation copes with an empty _animator.
    if (!model) return;
    _skinTransform = model->transform().ref();
    _animator = model->getComponentInChildren<engine::Animator>();
    if (_animator) {
        // Root motion would let a clip carry the model away from the pose given above.
        _animator->applyRootMotion = false;
        _animator->play(std::string(AnimatorStateName::Run));
    }
}

engine::Task<void> NormalSkinPopup::ShowAnimation(std::function<void()> callBack) {
    // The popup can be destroyed during the delay; self is tested afterwards, and then callBack is
    // not run.
    auto self = engine::ref(*this);
    if (_animator) _animator->play(std::string(AnimatorStateName::Kick));
    co_await engine::task::delay(ShowAnimationSeconds);
    if (self && callBack) callBack();
}
