/*
 * Computes lane positions and lane owners from plain numbers, without scene state.
 */
#include "game/race/stage/LaneLayout.h"

namespace game::race {

float LaneX(int lane, int laneCount) {
    if (laneCount <= 1) return 0.0f;
    return 14.0f / static_cast<float>(laneCount - 1) * static_cast<float>(lane) - 7.0f;
}

std::vector<int> LaneOwners(const std::vector<int>& characterIdList) {
    std::vector<int> owners;
    owners.reserve(characterIdList.size());
    int nextNpc = 1;
    // List {7, 0, 7} gives {1, 0, 2}: a repeated row id still gets its own owner number.
    for (int entry : characterIdList) owners.push_back(entry == 0 ? 0 : nextNpc++);
    return owners;
}

}  // namespace game::race
