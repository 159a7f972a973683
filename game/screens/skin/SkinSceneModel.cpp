/*
 * Keeps one preview object hanging under the race camera and swaps it for the selected skin's
 * model each time CreatePreviewModel runs. The old model goes first, then the camera and the
 * template are looked up, and the new model is posed and set running. The backdrop is created once
 * and then kept through later skin changes.
 */
#include "game/screens/skin/SkinSceneModel.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshRenderer.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/race/manager/CameraManager.h"
#include "game/race/state/AnimatorStateName.h"

void SkinSceneModel::CreatePreviewModel() {
    // Removed before the camera check, so an early return leaves no model of the previous skin on
    // screen.
    if (_previewModel) engine::destroy(_previewModel);
    _previewModel.reset();

    auto cameras = CameraManager::I();
    auto camera = cameras ? cameras->GetPlayingCamTransform() : engine::Ref<engine::Transform>();
    if (!camera) {
        engine::log::warn("skin screen: no race camera to hang the preview from");
        return;
    }
    const std::string path = std::string(ResourcesData::SkinPreviewPath) + "/" + Skin().Name;
    auto prefab = QFResource::LoadPrefab(path);
    if (prefab) _previewModel = engine::instantiate(prefab, camera);
    if (!_previewModel) {
        // The screen stays usable; only the picture of this skin is missing.
        engine::log::warn("skin screen: no preview model \"" + path + "\"");
    } else {
        engine::Transform& t = _previewModel->transform();
        t.setLocalPosition(PreviewLocalPosition);
        // Unlike the position, this is a world rotation, so the camera's own tilt is not added to
        // the yaw.
        t.setRotation(engine::fromEuler(0.0f, PreviewYaw, 0.0f));
        for (auto& r : _previewModel->getComponentsInChildren<engine::MeshRenderer>(true))
            r->castShadows = false;
    }

    // Runs even when the model failed to load: the same spot is then worked out from the camera.
    if (!SkinBg) {
        const engine::Vec3 spot = _previewModel ? _previewModel->transform().position()
                                                : camera->transformPoint(PreviewLocalPosition);
        auto bg = engine::Resources::load<engine::Prefab>(std::string(ResourcesData::PrefabPath) + "SkinBg");
        SkinBg = engine::instantiate(bg, spot + BackdropOffset, engine::kQuatIdentity);
    }

    if (!_previewModel) return;
    if (auto animator = _previewModel->getComponentInChildren<engine::Animator>())
        animator->play(std::string(AnimatorStateName::Run));
}
