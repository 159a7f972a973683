#pragma once
// What the four transfer states share. A visit runs from the state's start to its end: the
// runner moves a ride makes are bound to it, so a runner taken out of the transfer meanwhile (an
// NPC warp) is neither pulled back onto the ride nor onto the next field. Rides check InVisit
// after each wait.
#include <memory>
#include <optional>

#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "game/race/state/BaseState.h"

class TransferState : public BaseState {
public:
    void OnEnd() override;

protected:
    // Starts a new visit and returns its number.
    int BeginVisit();
    // The visit is still running and the state is current.
    bool InVisit(int visit) const { return visit == _visit && _visitSource && IsCurrentType(); }
    engine::Lifetime VisitLifetime() const;
    // (x, y of the next field, z of the next field + dz); none when there is no next field.
    std::optional<engine::Vec3> NextFieldPoint(float x, float dz) const;
    // Plays `jump` (built, not yet played) as CompleteSequence; when it completes while the visit
    // runs, the runner enters the next field.
    void JumpToNextField(engine::tw::Sequence jump);
    // Through the character controller when it is on, else straight on the transform.
    void MoveRunner(engine::Vec3 delta);

private:
    int _visit = 0;
    std::unique_ptr<engine::LifetimeSource> _visitSource;
};
