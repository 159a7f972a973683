#pragma once
// The base of the popups that film a skin model into a render texture (the gift, item and
// treasure popups): the template's "RenderTextureCamera" and "RawImage", the texture made by
// CreateRenderTexture and released on the popup's hide and again on its destruction, so it goes
// however the popup goes.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"
#include "game/framework/popup/BasePopup.h"
#include "game/screens/reward/SkinPreview.h"

class SkinPreviewPopup : public BasePopup {
public:
    engine::Ref<engine::Camera> _renderTextureCamera;
    engine::Ref<engine::RawImage> _rawImage;

    // Also arranges the release at the popup's hide.
    void CreateRenderTexture();
    void ReleaseRenderTexture();
    const std::shared_ptr<engine::RenderTexture>& RenderTexture() const { return _renderTexture.Texture(); }

protected:
    void awake() override;
    void onDestroy() override;

private:
    SkinPreview _renderTexture;
    bool _releaseOnHide = false;
};
