#pragma once
// Common ground of the runner states that drive a lane machine (drill, mowing machine, motorcycle,
// elevator, ship, car slope) or cross the bridge: the runner put at the entry, walking along the
// lane inside it, the walking and plugged-in animations, the exit contact, the jump off the
// machine, and the end of a visit.
//
// A visit ends with the state. Whatever of it is still pending is dropped then: the jump-off
// (CompleteSequence), callbacks made through WhileVisiting, and the completion action left on the
// machine. A runner taken out while plugged in (an NPC warp) has its head released and its
// machine stopped, as the jump-off would have done.
#include <functional>

#include "engine/physics/Contact.h"
#include "engine/tween/Sequence.h"
#include "game/race/state/BaseState.h"

class BaseGimmick;

class MachineState : public BaseState {
public:
    void OnEnd() override;

protected:
    // The machine forgets the completion action this visit left on it.
    virtual void ForgetCompleteAction() {}
    // The runner is taken out while plugged in: the machine stops.
    virtual void StopMachine() {}

    // A new visit starts (OnStart of the subclass, before it sets anything up).
    void BeginVisit() { ++_visit; }
    // `fn` runs only while the visit it was made in lasts.
    std::function<void()> WhileVisiting(std::function<void()> fn);

    // Puts the runner at the entry (x and z of StartTransform, its own y); returns that z.
    float PlaceAtStart(const BaseGimmick& gimmick);
    // Walks by (0, 0, +-speed x frame time) through the controller, + when dir.y >= 0, and faces
    // along the lane (yaw 0 or 180).
    void Walk(engine::Vec2 dir, float speed);
    void Face(engine::Vec2 dir);
    // Idle without input, Push then Skate while sped up, else Run.
    void AnimateWalk(engine::Vec2 dir);
    // Panic at the given PanicSpeed.
    void AnimatePanic(float panicSpeed);
    // The runner's trigger contacts, handled while this state is current.
    void SubscribeContacts(std::function<void(const engine::Contact&)> handler);
    // The "End" contact: EndWall on, then the transfer, or the next field without one.
    void LeaveAtEnd(BaseGimmick& gimmick);
    // Rotate to (0, 0, 0) over 0.2 s while jumping to `to` (power 1, one jump) over `seconds`,
    // both linear; `landed` runs when the jump ends. The sequence is played.
    engine::tw::Sequence JumpTo(engine::Vec3 to, float seconds, std::function<void()> landed);
    // The head comes out of the socket.
    void Unplug();

    int _visit = 0;
};
