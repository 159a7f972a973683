#pragma once
// Registers the game's scenes so that every build of one is told: OnLoaded(name) runs when the
// scene has been built (each reload too).
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Scenes.h"

class GameScenes {
public:
    static inline std::function<void(std::string_view)> OnLoaded;

    static void Register(std::string name, engine::SceneRegistry::Builder builder);
};
