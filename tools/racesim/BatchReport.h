#pragma once
// The lines a batch of races prints: one per race, then the summary.
//
//   race=<i> stage=<id> order=<n> winner=<id|-> seconds=<s> blocks_at_goal=<n|-> bonus_rate=<x|->
//   max_still_seconds=<s> kinds=<the kinds the player met, comma-separated>
#include <string>

#include "tools/racesim/RaceSim.h"

namespace tools::racesim {

// One race of a batch: its number from 1, the stage raced and the stage number (order) it was
// raced as.
std::string RaceLine(int race, int stage, int order, const RaceResult& r);

}  // namespace tools::racesim
