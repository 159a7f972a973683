/*
 * Runs the boost button as two independent parts: a per-frame poll that swaps the spinner for the
 * ready look, and a tap handler that sends the ad request through RewardedRequest.
 */
#include "game/screens/home/HomeRewardBtn.h"

#include <string>

#include "engine/rx/FrameStreams.h"
#include "engine/rx/Timers.h"
#include "game/base/constants/ParamKey.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/ads/AdService.h"
#include "game/services/manager/Service.h"

void HomeRewardBtn::Init() {
    if (_boostText)
        _boostText->setText(game::screens::WithNumber(
            "+", game::screens::ParamInt(ParamKey::boost_start_block_count), " size"));
    _reward = game::screens::RewardedRequest(lifetime());
    if (_rewardBtn) _rewardBtn->onClick().subscribe([this](engine::Unit) { OnTap(); }).addTo(this);

    _loadingRot = {0.0f, 0.0f, 0.0f};
    _loadingDisposable = engine::rx::interval(SpinSeconds).subscribe([this](int64_t) {
        // Twelve steps of 30 degrees at 0.2 seconds each make one full turn in 2.4 seconds.
        _loadingRot.z -= SpinDegrees;
        if (_loadingImageTrn) _loadingImageTrn->setLocalEulerAngles(_loadingRot);
    });
    _readyStream = engine::rx::everyUpdate().subscribe([this](int64_t) { CheckReadyReward(); });
}

// One-way: after the first ready ad the poll still runs each frame but returns here at once.
void HomeRewardBtn::CheckReadyReward() {
    if (_isReadyReward) return;
    auto ad = Service::Ad();
    if (!ad || !ad->IsRewardReady()) return;
    _isReadyReward = true;
    _loadingDisposable.dispose();
    if (_loadingImageTrn) _loadingImageTrn->gameObject().setActive(false);
    if (_activeImageTrn) _activeImageTrn->gameObject().setActive(true);
}

void HomeRewardBtn::OnTap() {
    if (_reward.Pending() || (CanRequest && !CanRequest())) return;
    // No failure action is given; RewardedRequest clears the pending state by itself, so the next
    // tap can ask again.
    _reward.Request(RewardType::BoostStart, [this] {
        if (BoostStartAction) BoostStartAction();
    });
}
