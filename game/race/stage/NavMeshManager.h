#pragma once
// Bakes the navigation mesh of the scene's surface: the enabled solid colliders flagged
// navSource under the stage root. Each bake replaces the last; the mesh dies with the scene.
#include "engine/core/Ref.h"
#include "game/base/QFSingletonComponent.h"

class NavMeshManager : public QFSingletonComponent<NavMeshManager> {
public:
    // The root whose navigation sources are baked.
    engine::Ref<engine::Transform> _navMeshSurface;

    // False (logged) when nothing could be baked.
    bool SetupNavMesh();
};
