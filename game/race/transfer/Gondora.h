#pragma once
// The lift transfer: a box that carries its runner up by Height to the next field. The entry door
// closes behind the runner, the box rises at "gondora_speed", and at the top the exit door opens;
// the runner walks out and touches the "End" trigger on EndTransform.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/race/gimmick/BaseAfterGimmick.h"

class Gondora : public BaseAfterGimmick {
public:
    Gondora() { AfterGimmickType = ::AfterGimmickType::Gondora; }

    bool IsCompleteCarry = false;
    engine::Ref<engine::Transform> _boxTrn;
    engine::Ref<engine::Transform> _enterDoorTrn;
    engine::Ref<engine::Transform> _exitDoorTrn;
    float _destHeight = 0.0f;

    // CharacterID; the destination: the box's world y now + Height.
    void Init(int charaId) override;
    // Hides the box.
    void OnForcedClear() override;
    void CloseEnterDoor();
    void OpenExitDoor();
    // Raises the box by diff, never past _destHeight; reaching it completes the carry and opens
    // the exit. Returns how far the box rose, which is how far its rider may rise.
    float UpGroundPosition(float diff);
    // The gondola's position + (0, 0, Depth / 2).
    engine::Vec3 GetCenterPosition() const;

private:
    // The box's height, kept also when the template lacks the box.
    float _liftY = 0.0f;
};
