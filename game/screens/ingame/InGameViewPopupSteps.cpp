// The view's popup steps are those of its InGamePopupSteps, bound to the view's life.
#include "game/screens/ingame/InGameView.h"

// Built on first use, so a step may be called before Init. The reference is good for as long as
// the view lives.
InGamePopupSteps& InGameView::PopupSteps() {
    if (!_popupSteps) _popupSteps = std::make_unique<InGamePopupSteps>(lifetime());
    return *_popupSteps;
}

// Not a coroutine itself: the caller gets the steps' own task and must await it to learn when the
// popup is gone.
engine::Task<void> InGameView::ShowSessionRewardPopup(bool isShowWallet) {
    return PopupSteps().ShowSessionRewardPopup(isShowWallet);
}

engine::Task<void> InGameView::ShowNormalSkinPopup() {
    return PopupSteps().ShowNormalSkinPopup();
}

engine::Task<void> InGameView::ShowReviewPopup() {
    return PopupSteps().ShowReviewPopup();
}

void InGameView::CountDownSessionRewardTimer() {
    PopupSteps().CountDownSessionRewardTimer();
}

void InGameView::ShowItemPopup() {
    PopupSteps().ShowItemPopup();
}

void InGameView::ShowTreasurePopup() {
    PopupSteps().ShowTreasurePopup();
}
