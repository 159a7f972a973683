#pragma once
// The built-in player of racesim and of voltkin --autoplay: on each field it collects its own and
// neutral blocks until it carries what its lane's next machine needs, then steers into that
// machine's start, pushes on through machines and transfers, and on the goal field runs for the
// line. It steers through the joystick's headless override, before the runners read their input
// in the frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CharacterModel;

namespace tools::player {

class DefaultPlayer : public engine::Component {
public:
    // Blocks gathered beyond the machine's need, and the seconds on one field after which the
    // player goes to its machine with what it has.
    int Margin = 2;
    double PatienceSeconds = 25.0;

    // The steering of one frame for the player's model (exposed for tests).
    engine::Vec2 Steer(const CharacterModel& player);

protected:
    void update() override;

private:
    int fieldLevel_ = -1;
    double fieldSince_ = 0;
};

}  // namespace tools::player
