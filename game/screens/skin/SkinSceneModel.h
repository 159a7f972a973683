#pragma once
// The skin screen's model: the selected skin (observers hear it at once and on every change to
// a different skin) and the 3D preview: the skin's runner model hanging under the race camera
// with the backdrop "SkinBg" behind it. Both objects belong to the race's scene and go with it.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/rx/Property.h"
#include "game/data/master/character/SkinDTO.h"

class SkinSceneModel {
public:
    // Where the model hangs in the race camera's space, and its turn about the vertical axis.
    static constexpr engine::Vec3 PreviewLocalPosition{0.0f, 0.8f, 7.5f};
    static constexpr float PreviewYaw = 220.0f;
    static constexpr engine::Vec3 BackdropOffset{0.0f, 0.0f, 1.0f};

    explicit SkinSceneModel(SkinDTO skin) : _skinReactiveProperty(std::move(skin)) {}

    engine::Property<SkinDTO> _skinReactiveProperty;
    engine::Ref<engine::GameObject> _previewModel;
    engine::Ref<engine::GameObject> SkinBg;

    const SkinDTO& Skin() const { return _skinReactiveProperty.value(); }
    void SetSkin(const SkinDTO& skin) { _skinReactiveProperty.set(skin); }

    // Replaces the preview with the selected skin's model, running; the backdrop the first time.
    // Without a race camera or a preview template there is no model (logged).
    void CreatePreviewModel();
};
