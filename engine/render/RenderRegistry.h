#pragma once
// Engine-internal: the component lists of engine/render, created (and the frame hooks of the rig
// registered) on first use.
#include "engine/core/ComponentList.h"

namespace engine {

class Camera;
class MeshRenderer;

struct RenderRegistry {
    ComponentList<MeshRenderer> renderers;
    ComponentList<Camera> cameras;

    static RenderRegistry& get();
};

}  // namespace engine
