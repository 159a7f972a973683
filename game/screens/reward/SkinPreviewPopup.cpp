/*
 * Ties a SkinPreview's texture to the popup's life: made on request, released on hide and on
 * destruction.
 */
#include "game/screens/reward/SkinPreviewPopup.h"

void SkinPreviewPopup::awake() {
    BasePopup::awake();
    _renderTextureCamera = FindPart<engine::Camera>("RenderTextureCamera");
    _rawImage = FindPart<engine::RawImage>("RawImage");
}

void SkinPreviewPopup::CreateRenderTexture() {
    _renderTexture.Create(_renderTextureCamera, _rawImage);
    // Create may run repeatedly, but one hide listener is enough.
    if (_releaseOnHide) return;
    _releaseOnHide = true;
    OnHide()
        .subscribe([self = engine::ref(*this)](engine::Unit) {
            if (self) self->ReleaseRenderTexture();
        })
        .addTo(lifetime());
}

void SkinPreviewPopup::ReleaseRenderTexture() {
    _renderTexture.Release();
}

void SkinPreviewPopup::onDestroy() {
    // After an earlier release on hide this finds empty members and does nothing.
    ReleaseRenderTexture();
    BasePopup::onDestroy();
}
