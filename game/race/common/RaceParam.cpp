/*
 * Reads tuning numbers and replaces those that the race cannot run on. Get is the base of the
 * keyed reads: Int and Flag convert its result, while Positive and PositiveInt also check it and
 * turn to the table of shipped values. NPC speeds start from a row's field instead and have a
 * small table of their own, by id. Nothing is cached and refusals are not remembered, so a bad
 * value read every frame logs a line every frame.
 */
#include "game/race/common/RaceParam.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"

namespace game::race {

namespace {

// The keys whose 0 or negative value no flow can run on, with the value of the shipped row.
constexpr std::array<std::pair<std::string_view, float>, 29> kShippedPositive{{
    {"move_speed", 8.0f},
    {"rotate_speed", 12.0f},
    {"drill_gimmick_consume_distance", 1.6f},
    {"mowing_gimmick_consume_distance", 1.2f},
    {"motorcycle_gimmick_consume_distance", 1.0f},
    {"elevator_gimmick_consume_distance", 0.8f},
    {"ship_gimmick_consume_distance", 2.0f},
    {"drill_gimmick_move_speed", 5.0f},
    {"mowing_gimmick_move_speed", 5.0f},
    {"motorcycle_gimmick_move_speed", 5.0f},
    {"elevator_gimmick_move_speed", 5.0f},
    {"ship_gimmick_move_speed", 5.0f},
    {"bridge_only_gimmick_move_speed", 7.0f},
    {"elevator_gimmick_min_move_speed", 1.5f},
    {"elevator_gimmick_max_move_speed", 6.0f},
    {"ship_gimmick_min_move_speed", 2.0f},
    {"ship_gimmick_max_move_speed", 7.0f},
    {"car_gimmick_clear_count_s", 8.0f},
    {"car_gimmick_clear_count_m", 12.0f},
    {"car_gimmick_clear_count_l", 18.0f},
    {"car_gimmick_clear_duration_s", 2.5f},
    {"car_gimmick_clear_duration_m", 4.0f},
    {"car_gimmick_clear_duration_l", 5.5f},
    {"gondora_speed", 4.0f},
    {"slope_jump_slope_speed", 10.0f},
    {"normal_goal_consume_count", 5.0f},
    {"normal_goal_speed", 12.0f},
    {"block_width_interval", 1.6f},
    {"block_depth_interval", 2.0f},
}};

}  // namespace

// Without a parameter service each key reads 0, so Positive and PositiveInt then answer with their
// substitutes.
float RaceParam::Get(std::string_view key) {
    auto param = Service::Param();
    return param ? param->GetParam(key) : 0.0f;
}

int RaceParam::Int(std::string_view key) {
    return ParameterService::ToInt(Get(key));
}

bool RaceParam::Flag(std::string_view key) {
    return ParameterService::ToFlag(Get(key));
}

// A linear search for the exact key. An empty result tells the callers to use their own fallback.
std::optional<float> RaceParam::ShippedPositive(std::string_view key) {
    for (const auto& [k, v] : kShippedPositive)
        if (k == key) return v;
    return std::nullopt;
}

namespace {
void LogRefused(std::string_view key, float used) {
    std::string line = "race: parameter ";
    line += key;
    line += " is not positive; using ";
    char buf[32];
    // to_chars writes the shortest text that reads back as the same float, whatever the locale:
    // 1.6 is logged as 1.6 and 8.0 as 8. It adds no terminating zero, hence the append up to
    // res.ptr.
    const auto res = std::to_chars(buf, buf + sizeof buf, used);
    line.append(buf, res.ptr);
    engine::log::warn(line);
}
}  // namespace

float RaceParam::Positive(std::string_view key, float fallback) {
    const float value = Get(key);
    // Written as a test for above 0, so NaN is refused as well. A gondora_speed of 0 answers 4; a
    // key outside the table answers the fallback.
    if (value > 0.0f) return value;
    const float used = ShippedPositive(key).value_or(fallback);
    LogRefused(key, used);
    return used;
}

int RaceParam::PositiveInt(std::string_view key, int fallback) {
    // The check follows the truncation, so a fraction below 1 is refused here although Positive
    // would accept it: car_gimmick_clear_count_s at 0.5 becomes 0 and answers 8.
    const int value = Int(key);
    if (value > 0) return value;
    int used = ParameterService::ToInt(ShippedPositive(key).value_or(static_cast<float>(fallback)));
    // A shipped value can itself truncate to 0: 0.8 for elevator_gimmick_consume_distance becomes
    // 0, and the caller's fallback is used.
    if (used <= 0) used = fallback;
    LogRefused(key, static_cast<float>(used));
    return used;
}

namespace {
// The two speeds are replaced independently, so a row with one bad value keeps its other one.
struct ShippedNpcSpeed {
    int id;
    float move;
    float changeDirection;
};
constexpr std::array<ShippedNpcSpeed, 5> kShippedNpc{
    {{1, 5.0f, 3.5f}, {2, 6.0f, 4.0f}, {3, 6.8f, 4.5f}, {4, 7.4f, 5.0f}, {5, 7.8f, 5.5f}}};

const ShippedNpcSpeed& ShippedNpcRow(int id) {
    for (const auto& r : kShippedNpc)
        if (r.id == id) return r;
    // Returning the first row keeps the reference valid for an unknown id: an NPC with id 9 and a
    // move speed of 0 gets 5.0.
    return kShippedNpc.front();
}

// Builds a key such as "npc 3 move_speed" for the log, but only once the value has been refused; a
// good value returns before any text is made.
float NpcValue(const NpcDTO& row, float value, float shipped, std::string_view column) {
    if (value > 0.0f) return value;
    std::string key = "npc ";
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, row.Id);
    key.append(buf, res.ptr);
    key += ' ';
    key += column;
    LogRefused(key, shipped);
    return shipped;
}
}  // namespace

float RaceParam::NpcMoveSpeed(const NpcDTO& row) {
    // For id 3, a move speed of 9 is kept, while 0 answers 6.8.
    return NpcValue(row, row.MoveSpeed, ShippedNpcRow(row.Id).move, "move_speed");
}

float RaceParam::NpcChangeDirectionSpeed(const NpcDTO& row) {
    return NpcValue(row, row.ChangeDirectionSpeed, ShippedNpcRow(row.Id).changeDirection,
                    "change_direction_speed");
}

}  // namespace game::race
