#pragma once
// A rewarded video asked for in the race (the speed-up and short-cut items).
//
// A full-screen button lies over the race while the ad is pending; the race freezes (time scale
// 0) from the ad's will-show until its result. The request settles once, by whichever comes
// first: the ad's reward (success), the ad service's failure to show it (not ready, not
// displayed, timed out before will-show), or a tap on the button (failure). An ad closed before
// its reward settles nothing: the race stays frozen under the button until the player taps it.
// Whatever comes after is ignored, a will-show included, so a tap made before the ad appears
// leaves the race running. Either end sets the time scale back to 1 and removes the button.
//
// Success also resets the in-race automatic-ad timers, removes the ad countdown overlay and
// cancels a pending in-race interval ad.
#include <functional>

#include "game/services/ads/RewardType.h"

class InGameUtility {
public:
    using Action = std::function<void()>;

    // onFailed may be empty.
    static void PlayInGameRewardVideoAd(RewardType rewardType, Action onSuccess, Action onFailed);
};
