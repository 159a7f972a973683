#pragma once
// The in-game view's popup steps: the session-reward countdown (every frame of the view's life),
// the session reward popup, the gift skin offer and the store review, plus the item and treasure
// offers that no flow opens. The view owns one and hands it its own lifetime: every subscription,
// step and ad result ends with it.
//
// A step whose popup cannot be created ends at once with a log line. The review step waits for
// the store at most ReviewWaitSeconds. While a popup's rewarded ad is pending its other buttons
// take no tap; after a failed or closed ad every button works again.
#include "engine/core/Lifetime.h"
#include "engine/task/Task.h"

class InGamePopupSteps {
public:
    static constexpr double ReviewWaitSeconds = 10.0;

    explicit InGamePopupSteps(engine::Lifetime viewLifetime) : _lifetime(std::move(viewLifetime)) {}

    // The countdown overlay has been shown in this scene.
    bool _isActiveRewardTimer = false;

    // Runs CountDownSessionRewardTimer in every frame of the view's life (InGameView.Init).
    void Bind();
    void CountDownSessionRewardTimer();

    // Each ends when its popup has closed (at once when nothing is offered).
    engine::Task<void> ShowSessionRewardPopup(bool isShowWallet);
    engine::Task<void> ShowNormalSkinPopup();
    engine::Task<void> ShowReviewPopup();
    // Not opened by any flow.
    void ShowItemPopup();
    void ShowTreasurePopup();

private:
    engine::Task<void> ItemPopupStep();

    engine::Lifetime _lifetime;
};
