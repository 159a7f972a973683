/*
 * Wraps a scene's builder so that OnLoaded, looked up anew at every build, runs after it.
 */
#include "game/screens/common/GameScenes.h"

void GameScenes::Register(std::string name, engine::SceneRegistry::Builder builder) {
    engine::SceneRegistry::add(name, [name, builder = std::move(builder)](engine::Scene& scene) {
        if (builder) builder(scene);
        if (OnLoaded) OnLoaded(name);
    });
}
