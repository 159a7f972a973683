#pragma once
// A point under a field's speed-up spawn root where an item may be placed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ItemSpawnPoint : public engine::Component {
public:
    bool IsSpawnDisabled = false;
    engine::Vec3 SpawnLocalPosition() const;
    void DisableSpawn() { IsSpawnDisabled = true; }
};
