#pragma once
// The 3D preview of a skin in a popup: a render texture filmed by the popup's own camera and
// shown by its raw image, and the skin's model placed under the popup on the "Preview" layer (so
// only preview cameras see it, never the race camera).
//
// The texture is the popup's until Release; popups release it on their hide and again on their
// destruction, so it goes however the popup goes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/graphics/RawImage.h"

class SkinPreview {
public:
    static constexpr int TextureSize = 1024;
    static constexpr int DepthBits = 24;

    // A 1024 x 1024 texture with a 24-bit depth buffer as the camera's target and the image's
    // texture (either may be empty).
    void Create(engine::Ref<engine::Camera> camera, engine::Ref<engine::RawImage> image);
    // Clears the camera's target and the image's texture, then releases the texture.
    void Release();
    const std::shared_ptr<engine::RenderTexture>& Texture() const { return _texture; }

    // The template at `path` under the built-in root ("Prefabs/Skin/Preview/<Name>"), instantiated
    // under `parent` at that local pose; empty (and one log line naming the path) when missing.
    static engine::Ref<engine::GameObject> PlaceModel(std::string_view folder, const std::string& name,
                                                      engine::Transform& parent, engine::Vec3 localPosition,
                                                      engine::Vec3 localEuler);

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::RawImage> _image;
    std::shared_ptr<engine::RenderTexture> _texture;
};
