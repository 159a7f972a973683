#pragma once
// Merges the meshes of its listed renderers into one new mesh on setObj's renderer in its first
// frame, switches the sources off, switches setObj on and sets its local position to minus this
// object's world position. The merged mesh is laid in setObj's own space, so it stands where the
// sources stood whatever setObj's parents are.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

class MeshCombiner : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> meshFilters;
    engine::Ref<engine::GameObject> setObj;

protected:
    void start() override;
};
