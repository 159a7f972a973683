#pragma once
// Lanes across the course: lane i of n lies at x = 14 / (n - 1) x i - 7, spreading the lanes
// evenly from -7 to +7; a single lane lies at x = 0. A lane's owner is the runner of the same
// position in the stage's runner list: 0 for the player's entry, NPCs 1, 2, 3 ... in list order.
#include <vector>

namespace game::race {

float LaneX(int lane, int laneCount);
// Owner ids of the lanes for a runner list (0 the player, any other value an NPC row id).
std::vector<int> LaneOwners(const std::vector<int>& characterIdList);

}  // namespace game::race
