#pragma once
// Loads the framework's built-in resources: every path is taken under "BuildIn"
// ("Prefabs/Popup/CmnPopup" -> "BuildIn/Prefabs/Popup/CmnPopup"). A missing or malformed path
// gives an empty handle; the engine logs it.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"
#include "engine/gfx/Font.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "game/base/constants/ResourcesData.h"

namespace engine {
class AudioClip;
class AnimatorController;
}  // namespace engine

// Where a resource would come from; every loader accepts it and loads from the built-in set.
enum class LoadType { AssetBundle = 0, BuildIn = 1, Encrypt = 2, WorkSpace = 3 };

class QFResource {
public:
    static std::string FullPath(std::string_view path) {
        std::string full(ResourcesData::BuildInPath);
        full += '/';
        full += path;
        return full;
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path, LoadType loadType = LoadType::BuildIn) {
        (void)loadType;
        return engine::Resources::load<T>(FullPath(path));
    }

    static std::shared_ptr<engine::Prefab> LoadPrefab(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<engine::Prefab>(path, t);
    }
    static std::shared_ptr<engine::TextAsset> LoadTextAsset(std::string_view path,
                                                            LoadType t = LoadType::BuildIn) {
        return Load<engine::TextAsset>(path, t);
    }
    // Templates so that this header needs only the names of the audio and animation types:
    // include their own headers where the result is used.
    template <class S = engine::Sprite>
    static std::shared_ptr<S> LoadSprite(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<S>(path, t);
    }
    template <class Clip = engine::AudioClip>
    static std::shared_ptr<Clip> LoadAudioClip(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<Clip>(path, t);
    }
    template <class M = engine::Material>
    static std::shared_ptr<M> LoadMaterial(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<M>(path, t);
    }
    template <class Tex = engine::Texture>
    static std::shared_ptr<Tex> LoadTexture(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<Tex>(path, t);
    }
    template <class F = engine::Font>
    static std::shared_ptr<F> LoadFont(std::string_view path, LoadType t = LoadType::BuildIn) {
        return Load<F>(path, t);
    }
    template <class Controller = engine::AnimatorController>
    static std::shared_ptr<Controller> LoadAnimatorController(std::string_view path,
                                                              LoadType t = LoadType::BuildIn) {
        return Load<Controller>(path, t);
    }
};
