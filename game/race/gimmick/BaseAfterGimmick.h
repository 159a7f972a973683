#pragma once
// Base of the transfers (after-gimmicks) that carry a runner from the end of its lane gimmick to
// the next field. The stage builder places one behind the lane gimmick when the gimmick row
// names one (at the gimmick's end, raised by its height), calls Init(owner id) and SetMaterial(),
// and stores it in the gimmick's AfterGimmick. The course advances by lane 0's Depth and Height.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/race/gimmick/GimmickType.h"

namespace engine {
class MeshRenderer;
}

class BaseAfterGimmick : public engine::Component {
public:
    ::AfterGimmickType AfterGimmickType = ::AfterGimmickType::Gondora;
    float Depth = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
    engine::Ref<engine::Transform> EndTransform;
    int CharacterID = 0;
    std::vector<engine::Ref<engine::MeshRenderer>> _renderers;

    virtual void Init(int charaId) { CharacterID = charaId; }
    virtual void SetMaterial();
    virtual void OnForcedClear() {}
};
