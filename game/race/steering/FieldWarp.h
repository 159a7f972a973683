#pragma once
// Puts a runner down on another field, in the order a warp must keep: the runner leaves what it
// was doing (Void) before anything moves, so a machine it rode lets go of it; it takes the
// field's level, field and lane gimmick; `prepare` sets what the skipped machines read as they
// end (a warped NPC's flag and blocks); the lane gimmicks it skips are force-cleared, so none
// waits for it; `place` puts it down; it runs on (Normal).
#include <cstdint>
#include <functional>

class CharacterModel;
class CharacterPresenter;
class Field;

namespace game::race {

// Where a warped runner may land: the areas and the reach of the navigation-mesh sample.
inline constexpr uint32_t WarpLandingAreaMask = 3;
inline constexpr float WarpLandingReach = 5.0f;

// False, with nothing done, without a course, a model or a field at `level`.
bool WarpToField(CharacterPresenter& runner, int level, const std::function<void(CharacterModel&)>& prepare,
                 const std::function<void(const Field&)>& place);

}  // namespace game::race
