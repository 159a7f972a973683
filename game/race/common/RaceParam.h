#pragma once
// Tuning values of the race, read from the master table Parameter at every call.
//
// Most keys read as the table gives them (a missing keyword reads 0). The keys a machine, a
// transfer or a runner divides by or moves with (consumption steps, speeds, minimum speeds,
// clear counts) must be positive: Positive() refuses a value of 0 or less with one log line that
// names the key, and answers the value the shipped master data holds for it instead.
#include <optional>
#include <string_view>

#include "game/data/master/character/NpcDTO.h"

namespace game::race {

class RaceParam {
public:
    static float Get(std::string_view key);
    // Truncated toward zero.
    static int Int(std::string_view key);
    // On when the value truncated toward zero is 1.
    static bool Flag(std::string_view key);

    // The value when it is above 0; otherwise the shipped value of the key (logged). A key
    // without a shipped value falls back to `fallback`.
    static float Positive(std::string_view key, float fallback = 1.0f);
    static int PositiveInt(std::string_view key, int fallback = 1);

    // The value assets/master ships for a key that must be positive; none for other keys.
    static std::optional<float> ShippedPositive(std::string_view key);

    // An NPC row's speeds, refused like the keys above when 0 or less: the shipped row of the
    // same id gives the value (the first shipped row for an id the shipped data lacks).
    static float NpcMoveSpeed(const NpcDTO& row);
    static float NpcChangeDirectionSpeed(const NpcDTO& row);
};

}  // namespace game::race
