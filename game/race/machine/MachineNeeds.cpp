/*
 * Turns a gimmick's kind, size and length into speeds and block counts read from the race
 * parameters. BlocksTaken works out the count from a fixed number or from a length and a step, and
 * BlocksToPass reuses it for the kinds that can fail a runner, so the two cannot drift apart.
 */
#include "game/race/machine/MachineNeeds.h"

#include "game/base/constants/ParamKey.h"
#include "game/race/common/RaceParam.h"
#include "game/race/gimmick/ConsumeCount.h"
#include "game/race/machine/CarSlopeGimmick.h"
#include "game/race/machine/ElevatorGimmick.h"

namespace game::race {

// A kind without its own case walks at the bridge speed and has no step, so BlocksTaken gives 0
// for it.
MachineKeys KeysOf(GimmickType type) {
    switch (type) {
        case GimmickType::Drill:
            return {ParamKey::drill_gimmick_move_speed, ParamKey::drill_gimmick_consume_distance};
        case GimmickType::Mowing:
            return {ParamKey::mowing_gimmick_move_speed, ParamKey::mowing_gimmick_consume_distance};
        case GimmickType::Motorcycle:
            return {ParamKey::motorcycle_gimmick_move_speed, ParamKey::motorcycle_gimmick_consume_distance};
        case GimmickType::Elevator:
            return {ParamKey::elevator_gimmick_move_speed, ParamKey::elevator_gimmick_consume_distance};
        case GimmickType::Ship:
            return {ParamKey::ship_gimmick_move_speed, ParamKey::ship_gimmick_consume_distance};
        case GimmickType::CarSlope:
            // The car slope shares the drill's walking speed; its step stays empty because its
            // count comes from its size.
            return {ParamKey::drill_gimmick_move_speed, {}};
        default:
            return {ParamKey::bridge_only_gimmick_move_speed, {}};
    }
}

int CarSlopeClearCount(GimmickSizeType size) {
    switch (size) {
        case GimmickSizeType::L:
            return RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_l);
        case GimmickSizeType::M:
            return RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_m);
        default:
            return RaceParam::PositiveInt(ParamKey::car_gimmick_clear_count_s);
    }
}

float CarSlopeClearDuration(GimmickSizeType size) {
    switch (size) {
        case GimmickSizeType::L:
            return RaceParam::Positive(ParamKey::car_gimmick_clear_duration_l);
        case GimmickSizeType::M:
            return RaceParam::Positive(ParamKey::car_gimmick_clear_duration_m);
        default:
            return RaceParam::Positive(ParamKey::car_gimmick_clear_duration_s);
    }
}

// The car slope must be handled before the key lookup, since its empty step would otherwise make
// its cost 0.
int BlocksTaken(const BaseGimmick& gimmick) {
    if (gimmick.GimmickType == GimmickType::CarSlope) {
        const auto* car = dynamic_cast<const CarSlopeGimmick*>(&gimmick);
        return CarSlopeClearCount(car ? car->GimmickSize : GimmickSizeType::S);
    }
    const MachineKeys keys = KeysOf(gimmick.GimmickType);
    if (keys.consumeDistance.empty()) return 0;
    float length = gimmick.Depth;
    // The elevator swaps in its own length here; the other kinds with a step are measured by
    // Depth.
    if (const auto* elevator = dynamic_cast<const ElevatorGimmick*>(&gimmick))
        length = elevator->ConsumeDepath;
    return MaxConsumeCount(length, RaceParam::Positive(keys.consumeDistance));
}

// A kind that takes blocks can still need none: an elevator whose BlocksTaken is 8 gives 0 here. A
// new kind that stops runners needs a case, or it counts as free to pass.
int BlocksToPass(const BaseGimmick& gimmick) {
    switch (gimmick.GimmickType) {
        case GimmickType::Drill:
        case GimmickType::Mowing:
        case GimmickType::Motorcycle:
        case GimmickType::CarSlope:
            return BlocksTaken(gimmick);
        default:
            return 0;
    }
}

}  // namespace game::race
