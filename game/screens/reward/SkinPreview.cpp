/*
 * Owns the render texture that links a camera to a raw image, and places models for that camera to
 * film. Create and Release work on the same three members, while PlaceModel is static and needs no
 * texture to exist.
 */
#include "game/screens/reward/SkinPreview.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/base/resource/QFResource.h"

void SkinPreview::Create(engine::Ref<engine::Camera> camera, engine::Ref<engine::RawImage> image) {
    // A repeated Create first lets go of the earlier texture and its users.
    Release();
    _texture = std::make_shared<engine::RenderTexture>(TextureSize, TextureSize, DepthBits);
    _camera = camera;
    _image = image;
    if (_camera) _camera->targetTexture = _texture;
    if (_image) _image->texture = _texture;
}

void SkinPreview::Release() {
    // The target is cleared only while it is still this texture; one assigned by other code since
    // then stays.
    if (_camera && _camera->targetTexture == _texture) _camera->targetTexture.reset();
    if (_image && _image->texture == _texture) _image->texture.reset();
    _camera.reset();
    _image.reset();
    // Released explicitly because Texture() hands out the shared pointer, and a copy held
    // elsewhere would keep the object alive.
    if (_texture) _texture->release();
    _texture.reset();
}

engine::Ref<engine::GameObject> SkinPreview::PlaceModel(std::string_view folder, const std::string& name,
                                                        engine::Transform& parent, engine::Vec3 localPosition,
                                                        engine::Vec3 localEuler) {
    std::string path(folder);
    path += '/';
    path += name;
    const std::string full = QFResource::FullPath(path);
    // An empty name would leave a path ending in the folder's slash, so it is refused as well.
    if (name.empty() || !engine::Resources::has<engine::Prefab>(full)) {
        engine::log::warn("skin preview: no model template " + full);
        return {};
    }
    auto model = engine::instantiate(QFResource::LoadPrefab(path), parent.ref(), false);
    if (!model) return {};
    model->transform().setLocalPosition(localPosition);
    model->transform().setLocalEulerAngles(localEuler);
    engine::Layers::setRecursively(*model, engine::Layers::Preview);
    return model;
}
