#pragma once
// The game's sounds, synthesised when first loaded and registered as audio clips at
// "BuildIn/SE/<name>" (effects) and "BuildIn/BGM/<name>" (music and loops).
//
//   effects  plugset, item, hit, car, elevator, ship, hyu, drill, cheer
//   music    walk (the runner's footstep loop), bgm_muteki, bgm_in_game_noon_bgm,
//            bgm_in_game_night_bgm
#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace game::content {

class SoundLibrary {
public:
    static constexpr std::array<std::string_view, 9> Effects = {
        "plugset", "item", "hit", "car", "elevator", "ship", "hyu", "drill", "cheer",
    };
    static constexpr std::array<std::string_view, 4> Music = {
        "walk",
        "bgm_muteki",
        "bgm_in_game_noon_bgm",
        "bgm_in_game_night_bgm",
    };

    static void Register();
    // The clip of a name above, made afresh; empty for any other name.
    static std::shared_ptr<engine::AudioClip> Make(std::string_view name);
};

}  // namespace game::content
