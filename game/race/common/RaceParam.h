#pragma once
// Tuning values of the race, read from the master table Parameter at every call.
//
// Most keys read as the table gives them (a missing keyword reads 0). The keys the race cannot
// run on outside a range (RaceValueBounds: steps, speeds and counts it divides by or moves with
// must be positive; the block grid and the carried counts have sane limits) are read through
// Bounded() or Positive(): a value outside the range is refused with one log line naming the
// key, and the value the shipped master data holds for it is used instead.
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

    // The value when the key's range accepts it; otherwise the shipped value (logged). A key
    // without a range reads as it stands.
    static float Bounded(std::string_view key);
    // As Bounded; a key without a range must be above 0, else `fallback` (logged).
    static float Positive(std::string_view key, float fallback = 1.0f);
    // Truncated toward zero, and still above 0.
    static int PositiveInt(std::string_view key, int fallback = 1);
    // Bounded, truncated toward zero.
    static int BoundedInt(std::string_view key);

    // The value assets/master ships for a key with a range; none for other keys.
    static std::optional<float> Shipped(std::string_view key);

    // An NPC row's speeds, refused like the keys above when 0 or less: the shipped row of the
    // same id gives the value (the first shipped row for an id the shipped data lacks).
    static float NpcMoveSpeed(const NpcDTO& row);
    static float NpcChangeDirectionSpeed(const NpcDTO& row);
};

}  // namespace game::race
