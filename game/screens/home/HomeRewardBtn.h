#pragma once
// The home panel's boost-start button: a spinner turns until a rewarded ad is first seen ready
// (then the ready look stays for the scene's life); a tap asks for a rewarded ad, ready or not,
// and a completed ad runs BoostStartAction.
//
// One request at a time: taps while its ad is on its way are dropped, and a failed or closed ad
// leaves the button usable. An ad that answers after the button is gone changes nothing.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rx/Disposable.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/screens/common/RewardedRequest.h"

class HomeRewardBtn : public engine::Component {
public:
    static constexpr double SpinSeconds = 0.2;
    static constexpr float SpinDegrees = 30.0f;

    // Set by the scene.
    engine::Ref<engine::Transform> _loadingImageTrn;
    engine::Ref<engine::Transform> _activeImageTrn;
    engine::Ref<engine::Button> _rewardBtn;
    engine::Ref<engine::Text> _boostText;

    engine::Vec3 _loadingRot{0.0f, 0.0f, 0.0f};
    engine::Disposable _loadingDisposable;
    bool _isReadyReward = false;
    std::function<void()> BoostStartAction;
    // Asked at each tap: false drops it (the home panel's gate: the race started, another of its
    // requests on its way).
    std::function<bool()> CanRequest;

    void Init();
    void CheckReadyReward();
    bool IsRewardPending() const { return _reward.Pending(); }

private:
    void OnTap();

    engine::Disposable _readyStream;
    game::screens::RewardedRequest _reward;
};
