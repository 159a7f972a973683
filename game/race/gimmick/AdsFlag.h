#pragma once
// The in-race ad flag a lane gimmick can carry, painted in its lane owner's colour.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshRenderer;
}

class AdsFlag : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;

    void Init(int id) { SetMaterial(id); }
    void SetMaterial(int id);
};
