#pragma once
// Base of the lane gimmicks (the machines of each runner's lane at the far end of a field).
//
// The stage builder places one per lane and field, then calls Init(owner id), SetMaterial() and,
// where the content row asks for it, CreateAdsFlag(). The template sets GimmickType, Depth,
// Height, the three transforms, EndWall and _renderers. Its contract towards the runner states:
// - the trigger tagged "Start" is a direct child of the object carrying this component; a
//   runner enters the gimmick only when CharacterID is its own;
// - the exit is the trigger tagged "End" on the EndTransform object, live only while that
//   object is active (machines switch it off in Init and on when they finish);
// - StartTransform lies at the entry; its world z is StartPosZ.
//
// Machines override Init and OnForcedClear (an NPC warp force-clears the lanes it skips, in
// field order); OnForcedClear of the base switches the exit off and clears the transfer.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/race/gimmick/GimmickType.h"

namespace engine {
class MeshRenderer;
}
class BaseAfterGimmick;

class BaseGimmick : public engine::Component {
public:
    ::GimmickType GimmickType = ::GimmickType::Bridge;
    float Depth = 0.0f;
    float Height = 0.0f;
    engine::Ref<engine::Transform> PlugSetTransform;
    engine::Ref<engine::Transform> StartTransform;
    engine::Ref<engine::Transform> EndTransform;
    engine::Ref<engine::GameObject> EndWall;
    engine::Ref<BaseAfterGimmick> AfterGimmick;
    int CharacterID = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;
    bool IsComplete = false;
    bool ShouldPassedThroughCenter = false;
    float CenterPosZ = 0.0f;
    float StartPosZ = 0.0f;
    engine::Ref<engine::GameObject> _adsFlag;
    bool IsAdsFlag = false;

    // CharacterID = charaId; StartPosZ = StartTransform's world z; CenterPosZ half-way along.
    virtual void Init(int charaId);
    // The lane owner's material ("Materials/Character/Player" or "Materials/Character/NPC{id}")
    // on every renderer, each its own instance.
    virtual void SetMaterial();
    virtual void OnForcedClear();

    // IsAdsFlag set; the "Prefabs/AdsFlag" template placed at EndTransform + (0, -1, -0.15), a
    // child of the gimmick, in the owner's colour.
    void CreateAdsFlag();
    void HideAdsFlag();
    void PassThroughCenter() { ShouldPassedThroughCenter = true; }
};
