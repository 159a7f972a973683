// The popup steps of the result sequences. They end at once until their popups are built.
#include "game/screens/ingame/InGameView.h"

engine::Task<void> InGameView::ShowSessionRewardPopup(bool isShowWallet) {
    (void)isShowWallet;
    co_return;
}

engine::Task<void> InGameView::ShowNormalSkinPopup() {
    co_return;
}

engine::Task<void> InGameView::ShowReviewPopup() {
    co_return;
}

void InGameView::CountDownSessionRewardTimer() {}

void InGameView::ShowItemPopup() {}

void InGameView::ShowTreasurePopup() {}
