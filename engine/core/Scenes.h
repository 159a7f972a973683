#pragma once
// Scene loading.
//
// - SceneRegistry::add(name, builder): a scene is a builder; its objects are created in builder
//   order, and awake/onEnable run for all of them after the builder returns (pre-order).
// - Scenes::load(name, mode) is applied at the end of the frame of the request:
//     Single:   every non-persistent scene is destroyed (a full destroy pass), then the new one is
//               built and becomes active;
//     Additive: the new scene is built on top; the active scene stays.
// - Only the first Single request of a frame is applied; later ones are dropped with a warning,
//   and a Single request discards the Additive requests of the same frame.
// - A request made before the first frame is applied before frame 1.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneLoad.h"

namespace engine {

class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;
    // A later add with the same name replaces the builder.
    static void add(std::string name, Builder builder);
    static bool has(std::string_view name);
    static void clear();
};

class Scenes {
public:
    static SceneLoad load(std::string name, LoadSceneMode mode = LoadSceneMode::Single);
    // Single load of the active scene's name.
    static SceneLoad reloadActive();
    static std::string activeName();
    static bool isLoaded(std::string_view name);
    // Loaded scenes in load order (the persistent scene not included).
    static std::vector<Scene*> loaded();
};

}  // namespace engine
