#pragma once
// The parts the two rewarded floor buttons (speed-up and short cut) share: the ad-readiness
// display (a spinning loading image until a rewarded ad is ready, then the reward icon) and the
// button that sinks while the player stands on it and rises again when it leaves.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/task/Task.h"

namespace RewardItemParts {

// Seconds per full turn of a spinning part.
inline constexpr double RollSeconds = 6.0;

// An endless linear turn about the local y axis, one full turn every `secondsPerTurn`.
void Spin(engine::Transform& part, double secondsPerTurn);
// Hides the reward icon and spins the loading image; once AdService.IsRewardReady holds (checked
// once per frame), stops the spin, hides the loading image and shows the icon.
engine::Task<void> ShowAdReadiness(engine::Ref<engine::Transform> loadingImage,
                                   engine::Ref<engine::Transform> rewardIcon);
// Moves the button to local height y in `seconds`, from wherever it is (a press or release
// under way stops), then runs onArrived.
void MoveButton(engine::Ref<engine::Transform> button, float y, double seconds,
                std::function<void()> onArrived = {});
// The press: as MoveButton, to `depth` below the height the button has now (a touch while it
// still rises from the last press sinks it from there).
void SinkButton(engine::Ref<engine::Transform> button, float depth, double seconds,
                std::function<void()> onArrived = {});
// Scales the item to 0 in 0.5 s (InBack), then deactivates it.
void HideItem(engine::Transform& item);

}  // namespace RewardItemParts
