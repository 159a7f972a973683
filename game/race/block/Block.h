#pragma once
// A block of the race's currency: a coloured cube of one owner (0 the player, 1 to 3 the NPCs,
// 4 neutral), laid on a field or dropped by a fallen runner. Its trigger (tag "Block") is what
// runners and gates touch.
//
// IsUsed turns true when the block is taken (picked up, or swallowed by a gate); it is a new
// observable at every Init, so a reused block carries no earlier subscriber. RespawnDisposable
// holds the pending respawn, cancelled when the block is rented again or destroyed.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Property.h"

namespace engine {
class Collider;
class MeshRenderer;
class TrailRenderer;
}  // namespace engine

class Block : public engine::Component {
public:
    int CharacterID = 0;
    int FieldID = 0;
    engine::Property<bool> IsUsed{false};
    engine::Ref<engine::MeshRenderer> _meshRenderer;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::TrailRenderer> _trail;
    engine::Vec3 DefaultPosition{0.0f, 0.0f, 0.0f};
    engine::Disposable RespawnDisposable;

    // Owner and field, a fresh IsUsed, and the owner's block and trail materials.
    void Init(int characterID, int fieldID);
    void SetColliderActive(bool on);
    void SetTrailActive(bool on);
    void SetUsed(bool used) { IsUsed.set(used); }
    engine::Transform& BlockTransform() { return transform(); }
    bool ColliderActive() const;

protected:
    void awake() override;
    void onDestroy() override { RespawnDisposable.dispose(); }
};
