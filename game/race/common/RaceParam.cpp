/*
 * Reads tuning numbers by key through the parameter service and swaps in a usable number where the
 * race could not run on the one read. Int and Flag convert what Get returns as it stands; Bounded
 * and Positive check it first, and their integer forms truncate only afterwards. NPC speeds come
 * from the caller's row and fall back on a small table here. Nothing is cached, so a refused value
 * is logged again at each read.
 */
#include "game/race/common/RaceParam.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/data/master/RaceValueBounds.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"

namespace game::race {

using game::RaceValueBounds;
using game::ValueBound;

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

std::optional<float> RaceParam::Shipped(std::string_view key) {
    if (const ValueBound* b = RaceValueBounds::Find(key)) return b->shipped;
    return std::nullopt;
}

namespace {
std::string Text(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// A null bound means the rule was simply to be above 0. The finite test comes first because NaN
// fails every ordered comparison and would otherwise reach the range text.
void LogRefused(std::string_view key, float value, const ValueBound* bound, float used) {
    std::string line = "race: parameter ";
    line += key;
    if (!std::isfinite(value))
        line += " is not a finite number";
    else if (!bound || (bound->minExclusive && value <= bound->min))
        line += " is not positive";
    else
        line += " = " + Text(value) + " is outside its range, " + RaceValueBounds::RangeText(*bound);
    line += "; using " + Text(used);
    engine::log::warn(line);
}
}  // namespace

float RaceParam::Bounded(std::string_view key) {
    const float value = Get(key);
    const ValueBound* bound = RaceValueBounds::Find(key);
    // Without a range the value passes unchecked, NaN included. The null test must stay first,
    // since the rest dereferences bound.
    if (!bound || RaceValueBounds::Accepts(*bound, value)) return value;
    LogRefused(key, value, bound, bound->shipped);
    return bound->shipped;
}

int RaceParam::BoundedInt(std::string_view key) {
    return ParameterService::ToInt(Bounded(key));
}

float RaceParam::Positive(std::string_view key, float fallback) {
    // A key with a range ignores the caller's fallback.
    if (RaceValueBounds::Find(key)) return Bounded(key);
    const float value = Get(key);
    if (std::isfinite(value) && value > 0.0f) return value;
    LogRefused(key, value, nullptr, fallback);
    return fallback;
}

int RaceParam::PositiveInt(std::string_view key, int fallback) {
    const int value = ParameterService::ToInt(Positive(key, static_cast<float>(fallback)));
    // A fraction can pass the check and still truncate to 0: 0.4 under a key without a range
    // becomes 0, so the fallback is returned.
    if (value > 0) return value;
    int used = ParameterService::ToInt(Shipped(key).value_or(static_cast<float>(fallback)));
    if (used <= 0) used = fallback;
    LogRefused(key, Get(key), nullptr, static_cast<float>(used));
    return used;
}

namespace {
struct ShippedNpcSpeed {
    int id;
    float move;
    float changeDirection;
};
constexpr std::array<ShippedNpcSpeed, 5> kShippedNpc{
    {{1, 6.5f, 3.5f}, {2, 8.0f, 4.0f}, {3, 9.5f, 4.5f}, {4, 10.5f, 5.0f}, {5, 11.0f, 5.5f}}};

// An id outside the table, such as 9, gets the row of id 1: 6.5 and 3.5.
const ShippedNpcSpeed& ShippedNpcRow(int id) {
    for (const auto& r : kShippedNpc)
        if (r.id == id) return r;
    return kShippedNpc.front();
}

// Row 3 with a move speed of 0 is logged as "npc 3 move_speed" and gets 9.5.
float NpcValue(const NpcDTO& row, float value, float shipped, std::string_view column) {
    if (RaceValueBounds::AcceptsNpcSpeed(value)) return value;
    std::string key = "npc ";
    char buf[16];
    const auto res = std::to_chars(buf, buf + sizeof buf, row.Id);
    key.append(buf, res.ptr);
    key += ' ';
    key += column;
    LogRefused(key, value, nullptr, shipped);
    return shipped;
}
}  // namespace

float RaceParam::NpcMoveSpeed(const NpcDTO& row) {
    return NpcValue(row, row.MoveSpeed, ShippedNpcRow(row.Id).move, "move_speed");
}

float RaceParam::NpcChangeDirectionSpeed(const NpcDTO& row) {
    return NpcValue(row, row.ChangeDirectionSpeed, ShippedNpcRow(row.Id).changeDirection,
                    "change_direction_speed");
}

}  // namespace game::race
