/*
 * Gives a spawn point's position relative to its parent, not the world.
 */
#include "game/race/stage/ItemSpawnPoint.h"

#include "engine/core/Transform.h"

engine::Vec3 ItemSpawnPoint::SpawnLocalPosition() const {
    return transform().localPosition();
}
