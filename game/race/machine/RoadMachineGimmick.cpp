/*
 * Drives the machine through a tween, stretches the road to match its position and finishes the
 * lane. Derived classes supply the moving part and end point, which Init and CreateDrive ask for.
 */
#include "game/race/machine/RoadMachineGimmick.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/race/machine/CompleteActionSlot.h"

void RoadMachineGimmick::Init(int charaId) {
    BaseGimmick::Init(charaId);
    MaxPosZ = StartPosZ;
    auto end = MachineryEndTransform();
    MachineryMoveCenterPosZ = end ? end->localPosition().z * 0.5f : 0.0f;
    if (_roadRoot) _roadRoot->gameObject().setActive(false);
    if (EndTransform) EndTransform->gameObject().setActive(false);
    if (EndWall) EndWall->setActive(false);
}

// Returns an empty tween if either part is missing. A Depth of 10 gives a 5 second drive.
engine::tw::Tween RoadMachineGimmick::CreateDrive() {
    auto machinery = MachineryTransform();
    auto end = MachineryEndTransform();
    if (!machinery || !end) return {};
    return engine::tw::moveZ(*machinery, end->position().z + 0.5f, Depth * 0.5f)
        .ease(engine::tw::Ease::Linear)
        .paused()
        .bindTo(lifetime())
        .onComplete([this] { Complete(); });
}

float RoadMachineGimmick::MachineryLocalZ() const {
    auto machinery = MachineryTransform();
    return machinery ? machinery->localPosition().z : 0.0f;
}

void RoadMachineGimmick::UpdateRoadLength() {
    auto machinery = MachineryTransform();
    if (machinery) MaxPosZ = machinery->position().z;
    if (!_roadRoot) return;
    _roadRoot->gameObject().setActive(true);
    // With StartPosZ 20, Depth 10 and the machine at z 25 the share is 0.5, so the road's z scale
    // becomes 0.52.
    const float length = Depth > 0.0f ? (MaxPosZ - StartPosZ) / Depth : 0.0f;
    _roadRoot->setLocalScale({1.0f, 1.0f, length + 0.02f});
}

// The action runs while IsComplete is still false. A second call finds the action slot empty.
void RoadMachineGimmick::Complete() {
    game::race::RunCompleteAction(CompleteAction);
    BreakLastWall();
    IsComplete = true;
    if (_roadRoot) _roadRoot->setLocalScale({1.0f, 1.0f, 1.0f});
    if (EndTransform) EndTransform->gameObject().setActive(true);
}
