/*
 * Formats one race result as a single line of key=value pairs, with "-" standing for a value the
 * race did not yield, such as a negative winner.
 */
#include "tools/racesim/BatchReport.h"

#include "engine/core/Text.h"

namespace tools::racesim {

std::string RaceLine(int race, int stage, int order, const RaceResult& r) {
    std::string line = "race=" + std::to_string(race) + " stage=" + std::to_string(stage) +
                       " order=" + std::to_string(order) +
                       " winner=" + (r.winner >= 0 ? std::to_string(r.winner) : std::string("-")) +
                       " seconds=" + engine::text::fixed(r.seconds, 3);
    line += " blocks_at_goal=" + (r.blocksAtGoal ? std::to_string(*r.blocksAtGoal) : std::string("-"));
    line += " bonus_rate=" + (r.bonusRate ? engine::text::fixed(*r.bonusRate, 1) : std::string("-"));
    line += " max_still_seconds=" + engine::text::fixed(r.maxStillSeconds, 2);
    line += " kinds=";
    bool first = true;
    // Walking AllKinds fixes the order, so equal sets print alike whatever order the kinds were
    // met in; an empty set leaves "kinds=" bare.
    for (const std::string& kind : RaceMeasure::AllKinds()) {
        if (!r.kinds.count(kind)) continue;
        if (!first) line += ',';
        line += kind;
        first = false;
    }
    return line;
}

}  // namespace tools::racesim
