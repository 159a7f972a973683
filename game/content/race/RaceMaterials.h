#pragma once
// The race's materials, by the paths the race loads:
//   Materials/Block/Block0..4, Materials/Trail/Trail0..4        block and trail per owner id
//   Materials/Character/Player, Materials/Character/NPC1..NPC3  runner and lane colours
//   Materials/Character/Skin/<skin>                             player bodies per skin ("Default"
//                                                               in the player's owner colour)
//   Materials/Motorcycle/Motorcycle0..3, Materials/Ship/Ship0..3, Materials/Car/Car0..3,
//   Materials/Road/Mini/Road0..3, Materials/Road/S/Road0..3, Materials/RoadSide/RoadSide0..3
//                                                               machine parts per lane owner
//   Materials/RateCube/RateCube0..4                             goal cubes
//   Materials/Sky/Day, Materials/Sky/Night                      skies
//   Materials/Race/<part>                                       floors, machines, scenery
// Owner colours: the player blue, NPC 1 red, NPC 2 green, NPC 3 amber, neutral grey.
#include <array>
#include <string_view>

#include "engine/core/Math.h"

namespace game::content::race {

class RaceMaterials {
public:
    static engine::Vec4 OwnerColor(int owner);
    // The skin names of the shipped skin table.
    static const std::array<std::string_view, 18>& SkinNames();
    static void Register();
};

}  // namespace game::content::race
