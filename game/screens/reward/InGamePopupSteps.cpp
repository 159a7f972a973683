/*
 * Decides when each in-game offer opens, creates it through the popup manager and connects its
 * buttons. CountDownSessionRewardTimer drives the session reward through flags in the stage
 * service: counting, standing by, then shown. The offers with an ad share one pattern: a shared
 * flag marks the offer as settled, a RewardedRequest tells whether an ad is pending, and the
 * buttons check both before acting. These steps then wait in UntilGone until their popup is gone.
 */
#include "game/screens/reward/InGamePopupSteps.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/rx/FrameStreams.h"
#include "engine/rx/Timers.h"
#include "engine/task/Waits.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/common/RewardedRequest.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/treasure/ItemPopup.h"
#include "game/screens/treasure/SelectBoxPopup.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/engagement/ReviewService.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"

namespace {

using game::screens::ParamFlag;
using game::screens::ParamInt;

bool RaceIsReady() {
    auto race = InGameManager::I();
    return race && race->CurrentInGameState.value() == InGameState::Ready;
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

// A gift taken: its buttons go, then the popup plays its reward animation and hides.
template <class P>
void HideAfterReward(const engine::Ref<P>& popup) {
    // Both buttons go before the animation starts, so neither takes a tap while it plays. The
    // animation is bound to the popup's lifetime, and hide checks the popup again because it runs
    // later.
    SetShown(popup->GetBtn, false);
    SetShown(popup->CloseBtn, false);
    auto hide = [popup] {
        if (popup) popup->Hide();
    };
    engine::task::start(popup->ShowAnimation(hide), popup->lifetime());
}

// Waits until the popup has finished hiding (or is gone some other way).
engine::Task<void> UntilGone(engine::Ref<BasePopup> popup) {
    // The reference turns empty when the popup object is gone; that, not the call to Hide, ends
    // the wait.
    auto wait = engine::task::waitUntil([popup] { return !popup; });
    co_await std::move(wait);
}

engine::Task<void> WaitUnscaled(double seconds) {
    auto wait = engine::task::delay(seconds, engine::Clock::Unscaled);
    co_await std::move(wait);
}

}  // namespace

void InGamePopupSteps::Bind() {
    engine::rx::everyUpdate().subscribe([this](int64_t) { CountDownSessionRewardTimer(); }).addTo(_lifetime);
}

// Steps the session reward by one frame. While counting, it lowers the timer and keeps the overlay
// text current; the frame that takes the timer below zero sets SessionRewardStandBy; a later frame
// in which the race is Ready opens the popup. With 0.01 s left and a frame of 0.016 s the timer
// reaches -0.006 and stand-by begins. Once IsShowSessionReward is set the method does nothing.
void InGamePopupSteps::CountDownSessionRewardTimer() {
    auto stage = Service::Stage();
    auto popups = QFPopupManager::I();
    if (!stage || stage->IsShowSessionReward) return;
    if (stage->SessionRewardStandBy && RaceIsReady()) {
        // Stand-by may last many frames, since the popup waits for the Ready state. Without a
        // popup manager the step ends before IsShowSessionReward is set, and the next frame tries
        // again.
        engine::task::start(ShowSessionRewardPopup(true), _lifetime);
        return;
    }
    if (!stage->IsSessionRewardCountStart || stage->SessionRewardStandBy) return;
    stage->SessionRewardTimer -= static_cast<float>(engine::Time::dt());
    if (stage->SessionRewardTimer >= 0.0f) {
        if (!_isActiveRewardTimer) {
            _isActiveRewardTimer = true;
            if (popups) popups->ShowSessionRewardTimer();
        }
        if (popups) popups->SetSessionTimerText(stage->SessionRewardTimer);
        return;
    }
    stage->SessionRewardStandBy = true;
    if (!popups) return;
    if (ParamFlag(ParamKey::show_auto_session_reward_timer_complete))
        popups->SetSessionTimerComplete();
    else
        popups->HideSessionRewardTimer();
}

engine::Task<void> InGamePopupSteps::ShowSessionRewardPopup(bool isShowWallet) {
    auto stage = Service::Stage();
    auto popups = QFPopupManager::I();
    if (!stage || !popups) co_return;
    popups->HideSessionRewardExplain();
    // Set before the popup is created, so a creation that fails is not tried again on each frame.
    stage->IsShowSessionReward = true;
    popups->HideSessionRewardTimer();
    popups->HideWallet();

    const int coin = ParamInt(ParamKey::session_reward_coin);
    const int mult = ParamInt(ParamKey::session_reward_coin_mult);
    auto popup = popups->Create<SessionRewardPopup>(Popup::SessionRewardPopup, false);
    if (!popup) {
        engine::log::warn("session reward: the popup cannot be opened; the reward is skipped");
        if (isShowWallet) popups->ShowWallet();
        co_return;
    }
    auto player = Service::Player();
    popup->Init(player ? player->Coin() : 0, coin, mult);
    popup->Show();

    // The popup's only way out: after the coins have landed, while it still exists.
    auto close = [popup, isShowWallet] {
        if (!popup) return;
        auto stage = Service::Stage();
        if (stage) stage->SessionRewardStandBy = false;
        if (isShowWallet)
            if (auto popups = QFPopupManager::I()) popups->ShowWallet();
        popup->Hide();
        if (stage && stage->SessionRewardCloseAction) stage->SessionRewardCloseAction();
    };
    // Shared on the heap because the lambdas hold copies: a payment through one button must be
    // seen by the other's check.
    auto paid = std::make_shared<bool>(false);
    auto pay = [popup, paid, close](int amount) {
        *paid = true;
        // The flag and the buttons change before the coins are added, so neither button can pay a
        // second time. The new balance goes to the animation, which is handed close to run
        // afterwards.
        SetShown(popup->RewardBtn, false);
        SetShown(popup->ClaimBtn, false);
        auto player = Service::Player();
        const int balance = player ? player->AddCoin(amount) : 0;
        engine::task::start(popup->ShowAnimation(balance, close), popup->lifetime());
    };
    auto ad =
        std::make_shared<game::screens::RewardedRequest>(popup->lifetime(), std::vector{popup->ClaimBtn});
    if (popup->RewardBtn)
        popup->RewardBtn->onClick()
            .subscribe([ad, paid, pay, coin, mult](engine::Unit) {
                if (*paid || ad->Pending()) return;
                game::screens::PlayMediumVibration();
                // With 100 coins and a factor of 3 the ad pays 300, the claim button 100.
                ad->Request(RewardType::SessionReward, [pay, coin, mult] { pay(coin * mult); });
            })
            .addTo(popup->lifetime());
    if (popup->ClaimBtn)
        popup->ClaimBtn->onClick()
            .subscribe([ad, paid, pay, coin](engine::Unit) {
                if (*paid || ad->Pending()) return;
                game::screens::PlayMediumVibration();
                pay(coin);
                if (auto analytics = Service::Analytics())
                    analytics->SendRewardType(RewardType::SessionClaim);
            })
            .addTo(popup->lifetime());
    co_await UntilGone(popup);
}

// Offers a gift skin depending on the gift count and the interval a. With a = 3 and the
// first-popup flag off, counts 1 and 2 do nothing, and 3 resets the counter and makes the offer.
// With the flag on, 1 makes the offer, 2 does nothing, and 3 just resets. With a = 1 the flag has
// no effect and each count but 0 makes the offer.
engine::Task<void> InGamePopupSteps::ShowNormalSkinPopup() {
    auto skins = Service::Skin();
    auto player = Service::Player();
    auto popups = QFPopupManager::I();
    if (!skins || !player || !popups) co_return;
    const std::optional<SkinDTO> skin = skins->GetGachaSkin(SkinType::Normal);
    if (!skin) co_return;
    const int count = player->PlayerNormalSkinParamCount();
    // 0 is a multiple of every interval, so without this check a count of 0 could bring up the
    // offer.
    if (count == 0) co_return;
    const int a = ParamInt(ParamKey::show_normal_skin_popup_by_gift_param);
    if (a == 0) co_return;
    if (a == 1 || !ParamFlag(ParamKey::show_first_normal_skin_popup)) {
        if (count % a != 0) co_return;
        player->ResetNormalSkinParamCount();
    } else if (count != 1) {
        // The first gift came at 1; from then on the counter restarts at every multiple.
        if (count % a == 0) player->ResetNormalSkinParamCount();
        co_return;
    }

    auto popup = popups->Create<NormalSkinPopup>(Popup::NormalSkinPopup, false);
    if (!popup) {
        engine::log::warn("gift skin: the popup cannot be opened; no offer");
        co_return;
    }
    // Raised once the popup exists and lowered again when the skin is taken; an offer that is
    // closed leaves it raised.
    player->AddSkinAppealCount();
    popup->Init(*skin);
    popup->Show();

    auto taken = std::make_shared<bool>(false);
    auto ad =
        std::make_shared<game::screens::RewardedRequest>(popup->lifetime(), std::vector{popup->CloseBtn});
    const int skinId = skin->Id;
    if (popup->GetBtn)
        popup->GetBtn->onClick()
            .subscribe([popup, ad, taken, skinId](engine::Unit) {
                if (*taken || ad->Pending()) return;
                game::screens::PlayMediumVibration();
                ad->Request(RewardType::PopupSkin, [popup, taken, skinId] {
                    *taken = true;
                    if (auto skins = Service::Skin()) skins->CreatePlayerSkin(skinId);
                    auto player = Service::Player();
                    if (player) player->SetPlayerSkinId(skinId);
                    if (player) player->DecreaseSkinAppealCount();
                    HideAfterReward(popup);
                });
            })
            .addTo(popup->lifetime());
    if (popup->CloseBtn)
        popup->CloseBtn->onClick()
            .subscribe([popup, ad, taken](engine::Unit) {
                // Closing settles the offer as well, so a tap on GetBtn while the popup hides
                // starts no ad.
                if (*taken || ad->Pending()) return;
                *taken = true;
                game::screens::PlayMediumVibration();
                popup->Hide();
            })
            .addTo(popup->lifetime());
    co_await UntilGone(popup);
}

engine::Task<void> InGamePopupSteps::ShowReviewPopup() {
    auto review = Service::Review();
    if (!review || !review->ShouldShowReview()) co_return;
    // Both flags are cleared before the store is asked, so a wait cut off by the time limit still
    // counts as asked.
    review->SetEnabledReview(false);
    review->SetEnabledFirstReview(false);
    // The store may never answer; the flow goes on after ReviewWaitSeconds.
    auto flow = ReviewService::ShowAndroidReview();
    auto limit = WaitUnscaled(ReviewWaitSeconds);
    auto wait = engine::task::whenAny(std::move(flow), std::move(limit));
    co_await std::move(wait);
}

// Starts the step under the view's lifetime and returns at once; the caller cannot wait for it.
void InGamePopupSteps::ShowItemPopup() {
    engine::task::start(ItemPopupStep(), _lifetime);
}

engine::Task<void> InGamePopupSteps::ItemPopupStep() {
    auto skins = Service::Skin();
    auto player = Service::Player();
    auto popups = QFPopupManager::I();
    if (!skins || !player || !popups) co_return;
    const std::optional<SkinDTO> skin = skins->GetGachaSkin(SkinType::Item);
    if (!skin) co_return;
    const int interval = ParamInt(ParamKey::show_item_popup_by_item_param);
    if (interval <= 0) {
        engine::log::warn("item popup: no item interval (show_item_popup_by_item_param is 0); no offer");
        co_return;
    }
    // With an interval of 5 the offer comes at 5 and 10, not at 7; the check above has already
    // ruled out a remainder by zero.
    if (player->PlayerLaserParamCount() % interval != 0) co_return;
    auto popup = popups->Create<ItemPopup>(Popup::ItemPopup, false);
    if (!popup) {
        engine::log::warn("item popup: the popup cannot be opened; no offer");
        co_return;
    }
    popup->Init(*skin);
    popup->Show();

    auto taken = std::make_shared<bool>(false);
    auto ad =
        std::make_shared<game::screens::RewardedRequest>(popup->lifetime(), std::vector{popup->CloseBtn});
    const int skinId = skin->Id;
    // Shared by the button and the timer. The checks sit inside it, so a timer that runs out
    // during an ad, or after the offer is settled, does nothing.
    auto get = [popup, ad, taken, skinId] {
        if (*taken || ad->Pending()) return;
        ad->Request(RewardType::PopupItem, [popup, taken, skinId] {
            *taken = true;
            if (auto skins = Service::Skin()) skins->CreatePlayerSkin(skinId);
            if (auto player = Service::Player()) player->SetPlayerItemId(skinId);
            HideAfterReward(popup);
        });
    };
    if (popup->GetBtn)
        popup->GetBtn->onClick()
            .subscribe([get](engine::Unit) {
                game::screens::PlayMediumVibration();
                get();
            })
            .addTo(popup->lifetime());
    if (popup->CloseBtn)
        popup->CloseBtn->onClick()
            .subscribe([popup, ad, taken](engine::Unit) {
                if (*taken || ad->Pending()) return;
                *taken = true;
                popup->Hide();
            })
            .addTo(popup->lifetime());
    // Left alone, the offer starts its ad by itself.
    engine::rx::timer(ParamInt(ParamKey::interval_auto_skin_reward_time))
        .subscribe([get](int64_t) { get(); })
        .addTo(popup->lifetime());
    co_await UntilGone(popup);
}

void InGamePopupSteps::ShowTreasurePopup() {
    auto player = Service::Player();
    auto popups = QFPopupManager::I();
    if (!player || !popups || player->Key() <= 2) return;
    auto popup = popups->Create<SelectBoxPopup>(Popup::SelectBoxPopup, false);
    if (!popup) {
        engine::log::warn("treasure box: the popup cannot be opened");
        return;
    }
    auto skins = Service::Skin();
    // A false Init ends the step before Show and SetKey, so the keys are kept.
    if (!popup->Init(skins ? skins->GetLockSkinGacha() : std::nullopt)) return;
    popup->Show();
    // The keys are spent as the popup opens, whatever the player then does in it.
    player->SetKey(0);
    if (popup->CloseBtn)
        popup->CloseBtn->onClick()
            .subscribe([popup](engine::Unit) {
                if (popup) popup->Hide();
            })
            .addTo(popup->lifetime());
}
