#pragma once
// The per-lane materials of the machines: "Materials/" + a folder and name + the owner id
// (decimal), e.g. "Materials/" + "Car/Car" + 2. Empty, with one log line, when not registered.
#include <memory>
#include <string_view>

namespace engine {
class Material;
}

namespace game::race {

std::shared_ptr<engine::Material> LaneMaterial(std::string_view kind, int ownerId);

}  // namespace game::race
