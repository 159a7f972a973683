#pragma once
// Small reads of the run context that the race needs from the services, tolerant of a missing
// service (tests and tools build only the ones they use).
namespace game::race {

// PlayerService.CurrentStageNum, 0 without a player service.
int CurrentStageNum();
// ABTestService.IsWarpNpcPickupRateChange, false without the service.
bool IsWarpNpcPickupRateChange();

}  // namespace game::race
