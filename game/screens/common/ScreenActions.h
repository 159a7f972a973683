#pragma once
// Small steps the in-game screens share: the tap feedback, the parameter reads, and the
// interstitials that are only requested (nothing waits for them).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "game/services/ads/InterType.h"

namespace game::screens {

// A medium vibration (nothing without a vibration manager or with the setting off).
void PlayMediumVibration();
// The tuning value of a keyword; 0, false and 0 without the parameter service.
float Param(std::string_view key);
bool ParamFlag(std::string_view key);
int ParamInt(std::string_view key);
// "<before><n><after>", the number in plain decimal ("Level 3", "+30 size").
std::string WithNumber(std::string_view before, int64_t n, std::string_view after = {});
// An interstitial whose will-show sends its InterType; `onDone` (when given) is both its success
// and its failure action, so it runs once whether or not an ad shows.
void RequestInterstitial(InterType type, std::function<void()> onDone = {});

}  // namespace game::screens
