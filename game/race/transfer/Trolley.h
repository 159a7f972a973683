#pragma once
// The trolley transfer: a cart on a rail that the runner vaults into, rides down through FirstTrn
// and MiddleTrn and up to EndTrn, and leaves with a ski jump onto the next field. The rail's
// second material is the lane owner's colour.
#include "engine/core/Ref.h"
#include "game/race/gimmick/BaseAfterGimmick.h"

class Trolley : public BaseAfterGimmick {
public:
    Trolley() { AfterGimmickType = ::AfterGimmickType::Trolley; }

    engine::Ref<engine::Transform> FirstTrn;
    engine::Ref<engine::Transform> MiddleTrn;
    engine::Ref<engine::Transform> EndTrn;
    engine::Ref<engine::Transform> TrolleyTrn;
    engine::Ref<engine::MeshRenderer> _railRenderer;

    // "Materials/Character/Player" for owner 0, else "Materials/Character/NPC{id}", in the rail
    // renderer's slot 1.
    void SetMaterial() override;
};
