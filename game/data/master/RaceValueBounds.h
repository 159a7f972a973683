#pragma once
// What the race can run on: the range of every Parameter value it cannot run on outside it, the
// speeds an Npc row must have, and the caps on what one stage may ask it to build. The race reads
// a value outside its range as the shipped one, with a log line naming the key, and caps the
// counts; masterpack --check refuses such a master before it is published. One table serves both.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct ValueBound {
    std::string_view key;
    float min;
    bool minExclusive;  // the value must be above min (speeds, steps, counts the race divides by)
    float max;
    float shipped;  // the value assets/master ships
};

class RaceValueBounds {
public:
    // Content rows (fields before the goal) of one stage that are raced.
    static constexpr int MaxFieldsPerStage = 20;
    // Blocks laid on one field.
    static constexpr int MaxBlocksPerField = 1024;
    // Runners of a race: the lanes, and the owner ids 0 to 3 below the neutral 4.
    static constexpr int MaxRunners = 4;

    static std::span<const ValueBound> Parameters();
    // The bound of a Parameter keyword, or nullptr for a keyword the race reads as it stands.
    static const ValueBound* Find(std::string_view key);
    // Finite and inside the bound.
    static bool Accepts(const ValueBound& bound, float value);
    // "above 0", "from 1 to 20": for the log line and masterpack's refusal.
    static std::string RangeText(const ValueBound& bound);

    // An Npc row's move_speed and change_direction_speed: finite and above 0.
    static bool AcceptsNpcSpeed(float value);

    // A stage's runner list as the race reads it: comma-separated Npc row ids, 0 for the player,
    // an item that is no whole number counting as 1.
    static std::vector<int> RunnerList(std::string_view npcIdList);
    // Why the race of a stage could never be decided, or nothing when it can: no content row
    // (only the goal field), no player in its runner list, more runners than lanes.
    static std::optional<std::string> UndecidableBecause(std::string_view npcIdList, size_t contentRows);
};

}  // namespace game
