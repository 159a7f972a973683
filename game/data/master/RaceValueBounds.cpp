/*
 * Answers whether a value or a stage's runner list is one the race can run on, from one constant
 * table and a few pure functions. Find turns a keyword into its table row, Accepts tests a value
 * against that row, and RangeText words the same row for a message. UndecidableBecause parses
 * through RunnerList, so the verdict on a stage rests on the same ids that a caller of RunnerList
 * gets. Nothing here changes a value or logs; callers act on the answers.
 */
#include "game/data/master/RaceValueBounds.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace game {

namespace {

// Marks a bound without an upper limit. Every finite float passes value <= kNoMax, and RangeText
// compares against this exact constant to choose its wording.
constexpr float kNoMax = std::numeric_limits<float>::max();

// A value of 0 or less here is one no flow can run on (a step, a speed, a count divided by);
// the grid and block counts are held to what a field can hold and a race can carry.
constexpr std::array<ValueBound, 33> kParameters{{
    {"move_speed", 0.0f, true, kNoMax, 6.5f},
    {"rotate_speed", 0.0f, true, kNoMax, 12.0f},
    {"drill_gimmick_consume_distance", 0.0f, true, kNoMax, 1.6f},
    {"mowing_gimmick_consume_distance", 0.0f, true, kNoMax, 1.2f},
    {"motorcycle_gimmick_consume_distance", 0.0f, true, kNoMax, 1.0f},
    {"elevator_gimmick_consume_distance", 0.0f, true, kNoMax, 0.8f},
    {"ship_gimmick_consume_distance", 0.0f, true, kNoMax, 2.0f},
    {"drill_gimmick_move_speed", 0.0f, true, kNoMax, 5.0f},
    {"mowing_gimmick_move_speed", 0.0f, true, kNoMax, 5.0f},
    {"motorcycle_gimmick_move_speed", 0.0f, true, kNoMax, 5.0f},
    {"elevator_gimmick_move_speed", 0.0f, true, kNoMax, 5.0f},
    {"ship_gimmick_move_speed", 0.0f, true, kNoMax, 5.0f},
    {"bridge_only_gimmick_move_speed", 0.0f, true, kNoMax, 7.0f},
    {"elevator_gimmick_min_move_speed", 0.0f, true, kNoMax, 1.5f},
    {"elevator_gimmick_max_move_speed", 0.0f, true, kNoMax, 6.0f},
    {"ship_gimmick_min_move_speed", 0.0f, true, kNoMax, 2.0f},
    {"ship_gimmick_max_move_speed", 0.0f, true, kNoMax, 7.0f},
    {"car_gimmick_clear_count_s", 0.0f, true, kNoMax, 8.0f},
    {"car_gimmick_clear_count_m", 0.0f, true, kNoMax, 12.0f},
    {"car_gimmick_clear_count_l", 0.0f, true, kNoMax, 18.0f},
    {"car_gimmick_clear_duration_s", 0.0f, true, kNoMax, 2.5f},
    {"car_gimmick_clear_duration_m", 0.0f, true, kNoMax, 4.0f},
    {"car_gimmick_clear_duration_l", 0.0f, true, kNoMax, 5.5f},
    {"gondora_speed", 0.0f, true, kNoMax, 4.0f},
    {"slope_jump_slope_speed", 0.0f, true, kNoMax, 10.0f},
    {"normal_goal_consume_count", 0.0f, true, kNoMax, 5.0f},
    {"normal_goal_speed", 0.0f, true, kNoMax, 12.0f},
    // Blocks (0.6 across) no closer than 1 unit, so a 20 x 40 field holds at most 800.
    {"block_width_interval", 1.0f, false, 20.0f, 1.6f},
    {"block_depth_interval", 1.0f, false, 20.0f, 2.0f},
    // A padding at or above the field's size leaves it without blocks; beyond these it is a
    // mistake, and ±1e30 would overflow the grid count.
    {"field_width_padding", 0.0f, false, 100.0f, 4.0f},
    {"field_depth_padding", 0.0f, false, 100.0f, 8.0f},
    // A fall scatters every carried block: counts a race can carry.
    {"limit_block_count", 1.0f, false, 1000.0f, 100.0f},
    {"boost_start_block_count", 0.0f, false, 1000.0f, 30.0f},
}};

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 1.6f gives "1.6" and 20.0f gives "20". That always fits in 32 characters, and r.ptr marks the
// end because no terminator is written.
std::string Number(float v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string_view Trim(std::string_view s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

}  // namespace

std::span<const ValueBound> RaceValueBounds::Parameters() {
    return kParameters;
}

// Matches the whole key, case included. The pointer refers to the constant table, so it stays
// valid for the whole run and must not be freed.
const ValueBound* RaceValueBounds::Find(std::string_view key) {
    for (const auto& b : kParameters)
        if (b.key == key) return &b;
    return nullptr;
}

bool RaceValueBounds::Accepts(const ValueBound& bound, float value) {
    if (!std::isfinite(value)) return false;
    // With move_speed (min 0, exclusive) 0 is refused; with block_width_interval (min 1,
    // inclusive) 1 passes and 0.99 is refused. The max is inclusive for every bound.
    if (bound.minExclusive ? value <= bound.min : value < bound.min) return false;
    return value <= bound.max;
}

std::string RaceValueBounds::RangeText(const ValueBound& bound) {
    if (bound.max == kNoMax) return (bound.minExclusive ? "above " : "at least ") + Number(bound.min);
    // Each row with a finite max has an inclusive min, which is what "from ... to" tells the
    // reader.
    return "from " + Number(bound.min) + " to " + Number(bound.max);
}

bool RaceValueBounds::AcceptsNpcSpeed(float value) {
    // The finite test matters here: infinity is above 0 and would otherwise pass.
    return std::isfinite(value) && value > 0.0f;
}

std::vector<int> RaceValueBounds::RunnerList(std::string_view npcIdList) {
    std::vector<int> ids;
    size_t at = 0;
    // The <= lets a trailing comma yield one last empty item: "0," gives 0 and 1, and an empty
    // list gives a single 1.
    while (at <= npcIdList.size()) {
        const size_t comma = npcIdList.find(',', at);
        const std::string_view item =
            Trim(npcIdList.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
        int v = 1;
        const auto res = std::from_chars(item.data(), item.data() + item.size(), v);
        // from_chars stops at the first character it cannot use, so "2a" would leave 2 in v;
        // requiring the whole item to be consumed turns it back into 1. Thus "0, 2,x" gives 0, 2,
        // 1.
        if (res.ec != std::errc() || res.ptr != item.data() + item.size()) v = 1;
        ids.push_back(v);
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    return ids;
}

std::optional<std::string> RaceValueBounds::UndecidableBecause(std::string_view npcIdList,
                                                               size_t contentRows) {
    if (contentRows == 0) return "it has no content row, only the goal field";
    const std::vector<int> runners = RunnerList(npcIdList);
    // Counts list items, not distinct ids, so "0,1,1,1,1" is five runners and refused.
    if (runners.size() > static_cast<size_t>(MaxRunners))
        return "its runner list \"" + std::string(npcIdList) + "\" names " + std::to_string(runners.size()) +
               " runners, more than the " + std::to_string(MaxRunners) + " lanes";
    bool player = false;
    for (int id : runners) player = player || id == 0;
    if (!player) return "its runner list \"" + std::string(npcIdList) + "\" has no lane for the player (0)";
    return std::nullopt;
}

}  // namespace game
