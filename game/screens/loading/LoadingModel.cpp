/*
 * Treats a launch without a player service as a first boot, like a missing saved time.
 */
#include "game/screens/loading/LoadingModel.h"

#include "game/services/manager/QFGameManager.h"
#include "game/services/progress/PlayerService.h"

bool LoadingModel::IsFirstBoot() const {
    auto gm = QFGameManager::I();
    const auto& player = gm ? gm->PlayerService : nullptr;
    return !player || player->FirstBootTime() <= 0;
}
