/*
 * Passes the surface root to the engine's bake with default settings and returns its result; an
 * unset root bakes nothing.
 */
#include "game/race/stage/NavMeshManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"

bool NavMeshManager::SetupNavMesh() {
    if (!_navMeshSurface) {
        engine::log::warn("race: no navigation surface to bake");
        return false;
    }
    return engine::NavMesh::bake(_navMeshSurface->gameObject().ref(), engine::NavMesh::Settings{});
}
