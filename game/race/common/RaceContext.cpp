/*
 * Fetches the service anew on each call and keeps nothing in between, so each read does its own
 * null test.
 */
#include "game/race/common/RaceContext.h"

#include "game/services/config/ABTestService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace game::race {

int CurrentStageNum() {
    auto player = Service::Player();
    return player ? player->CurrentStageNum() : 0;
}

bool IsWarpNpcPickupRateChange() {
    auto ab = Service::ABTest();
    return ab && ab->IsWarpNpcPickupRateChange();
}

}  // namespace game::race
