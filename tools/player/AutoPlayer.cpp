/*
 * Plays the game by itself: once a frame it works out the one thing a player could press, type or
 * close now, and does it after a pause for thought. Frame runs the cycle, first giving the race a
 * driver, then asking NextMove for the move and timing it. NextMove looks from the top down, at
 * SDK screens, then popups, then the panels of the race view, and leaves popups to Answer. A move
 * is built anew in each frame and compared with current_, so a change on the screen restarts the
 * wait.
 */
#include "tools/player/AutoPlayer.h"

#include <charconv>
#include <memory>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/events/UiTestApi.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Toggle.h"
#include "game/framework/popup/BasePopup.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/race/character/CharacterPresenter.h"
#include "game/race/manager/CharacterManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/home/HomePanel.h"
#include "game/screens/ingame/InGameView.h"
#include "game/screens/privacy/AgeVerificationPopup.h"
#include "game/screens/privacy/DoNotSellPopup.h"
#include "game/screens/privacy/PrivacyPolicyConsentPopup.h"
#include "game/screens/result/ClearPanel.h"
#include "game/screens/result/GameOverPanel.h"
#include "game/screens/reward/NormalSkinPopup.h"
#include "game/screens/reward/SessionRewardExplainPopup.h"
#include "game/screens/reward/SessionRewardPopup.h"
#include "game/screens/settings/ConfirmationOfTermsPopup.h"
#include "game/screens/settings/GDPRConfigPopup.h"
#include "game/services/manager/Service.h"
#include "game/services/privacy/PrivacySettingService.h"
#include "game/services/version/VersionService.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/review/Review.h"
#include "tools/player/DefaultPlayer.h"
#include "tools/player/UiTargets.h"

namespace tools::player {

namespace {

template <class C>
engine::Ref<engine::GameObject> ObjectOf(const engine::Ref<C>& c) {
    // A missing button gives an empty reference, which makes the move empty rather than failing.
    return c ? c->gameObject().ref() : engine::Ref<engine::GameObject>();
}

bool Shown(const engine::Ref<engine::Button>& b) {
    return b && b->gameObject().activeInHierarchy();
}

// An age the privacy rules accept, as a player of age would type it.
std::string AcceptedAge() {
    const auto& privacy = Singleton<PrivacySettingService>::I();
    // The first accepted age wins: if the rules refuse 21 and 30 but take 45, 45 is typed. If none
    // is accepted the result is empty, and Answer then types nothing.
    for (int age : {21, 30, 45, 65, 18}) {
        if (!privacy.IsValidateAge(age)) continue;
        char buf[8];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, age);
        (void)ec;
        return std::string(buf, end);
    }
    return {};
}

}  // namespace

engine::HookId AutoPlayer::Install(Driver driver) {
    // The hook's lambda holds a shared pointer to the player, which keeps it alive after Install
    // returns.
    auto player = std::make_shared<AutoPlayer>(std::move(driver));
    return engine::addFrameHook(engine::Phase::Begin, engine::frameOrder::CommandLineInput,
                                [player] { player->Frame(); });
}

AutoPlayer::Move AutoPlayer::NextMove() {
    Move move;
    // The ad SDK's screens cover the game while they are up; headless they end by themselves.
    auto& ads = platform::sdk::ads();
    if (ads.interactive()) {
        if (ads.fullScreenAdOnScreen()) {
            const auto left = ads.fullScreenAdSecondsLeft();
            // Until the seconds run out the move stays empty, and returning it keeps the game
            // underneath from being pressed. The plus turns the lambda into a plain function
            // pointer, the same one in each frame, so the move can compare equal to the last one.
            if (left && *left <= 1e-6) move.act = +[] { return platform::sdk::ads().closeFullScreenAd(); };
            return move;
        }
        if (ads.consentFlowOnScreen()) {
            move.act = +[] { return platform::sdk::ads().finishConsentFlow(); };
            return move;
        }
    }
    if (auto& review = platform::sdk::review(); review.sheetOnScreen()) {
        move.act = +[] { return platform::sdk::review().closeSheet(); };
        return move;
    }

    // The popup opened last is the one on top; while any is up nothing under it is pressed.
    engine::Ref<BasePopup> top;
    // Later popups overwrite top, so this depends on findAll giving them in the order they were
    // opened. A popup that is already hiding no longer blocks what lies under it.
    for (const auto& popup : engine::World::findAll<BasePopup>())
        if (!popup->IsHiding()) top = popup;
    if (top) {
        move = Answer(*top);
        // A target that cannot be tapped yet is dropped, which leaves the move empty; the pause
        // for thought then starts once it can be tapped.
        if (move.tap && !Tappable(*move.tap)) move.tap = {};
        return move;
    }

    auto view = engine::World::findFirstActive<InGameView>();
    if (!view) return move;
    if (auto clear = view->_clearPanel; clear && clear->gameObject().activeInHierarchy()) {
        // The shown panel decides even when it gives no tap: while a reward is pending or the
        // panel has been left, the others are not tried.
        if (!clear->HasLeft() && !clear->IsRewardPending()) move.tap = ObjectOf(clear->_nextBtn);
    } else if (auto over = view->_gameOverPanel; over && over->gameObject().activeInHierarchy()) {
        if (!over->HasLeft() && !over->IsRewardPending()) move.tap = ObjectOf(over->_nextBtn);
    } else if (auto home = view->_homePanel; home && home->gameObject().activeInHierarchy()) {
        auto race = InGameManager::I();
        if (!home->IsStarted() && race && race->CurrentInGameState.value() == InGameState::Ready)
            move.tap = ObjectOf(home->_startBtn);
    }
    if (move.tap && !Tappable(*move.tap)) move.tap = {};
    return move;
}

// The first cast that fits decides, so a type derived from another one listed here has to stand
// before it. A popup with no branch gets an empty answer, and NextMove then presses nothing until
// it is gone.
AutoPlayer::Move AutoPlayer::Answer(BasePopup& popup) {
    Move answer;
    if (auto policy = dynamic_cast<PrivacyPolicyConsentPopup*>(&popup)) {
        answer.tap = ObjectOf(policy->_closeBtn);
    } else if (auto age = dynamic_cast<AgeVerificationPopup*>(&popup)) {
        // Its close button takes a tap once an accepted age is in the field.
        if (age->_closeBtn && age->_closeBtn->interactable) {
            answer.tap = ObjectOf(age->_closeBtn);
        } else if (std::string typed = AcceptedAge(); age->_inputField && !typed.empty()) {
            answer.typeInto = age->_inputField;
            answer.text = std::move(typed);
        }
    } else if (auto sell = dynamic_cast<DoNotSellPopup*>(&popup)) {
        if (sell->_closeBtn && sell->_closeBtn->interactable)
            answer.tap = ObjectOf(sell->_closeBtn);
        else if (sell->_toggle && !sell->_toggle->isOn())
            answer.tap = ObjectOf(sell->_toggle);
    } else if (auto sharing = dynamic_cast<GDPRConfigPopup*>(&popup)) {
        // Its yes button shows once sharing is on.
        if (Shown(sharing->_yesBtn))
            answer.tap = ObjectOf(sharing->_yesBtn);
        else if (sharing->_shareMyDataToggle && !sharing->_shareMyDataToggle->isOn())
            answer.tap = ObjectOf(sharing->_shareMyDataToggle);
    } else if (auto terms = dynamic_cast<ConfirmationOfTermsPopup*>(&popup)) {
        answer.tap = ObjectOf(terms->_yesBtn);
    } else if (auto session = dynamic_cast<SessionRewardPopup*>(&popup)) {
        // The claim pays without an ad; while the coins fly no button is up.
        if (Shown(session->ClaimBtn)) answer.tap = ObjectOf(session->ClaimBtn);
    } else if (auto gift = dynamic_cast<NormalSkinPopup*>(&popup)) {
        if (Shown(gift->CloseBtn)) answer.tap = ObjectOf(gift->CloseBtn);
    } else if (auto explain = dynamic_cast<SessionRewardExplainPopup*>(&popup)) {
        answer.tap = Shown(explain->_closeBtn) ? ObjectOf(explain->_closeBtn) : ObjectOf(explain->HideBtn);
    } else if (auto common = dynamic_cast<CommonPopup*>(&popup)) {
        // The start-up's error popups end the run; the forced update's button would open the
        // store page at every press.
        auto version = Service::Version();
        if (!(version && version->IsForceUpdateAppVersion())) answer.tap = ObjectOf(common->_yesBtn);
    }
    // Popups a watcher opened in the window (settings, privacy pages) are theirs to close.
    return answer;
}

void AutoPlayer::DriveTheRace() {
    if (driver_) return;
    auto characters = CharacterManager::I();
    // Called in each frame, so it simply tries again until the player's presenter exists.
    if (!characters || !characters->GetPlayerPresenter()) return;
    // One per race scene: it goes with the scene, and the next race starts with a fresh one.
    driver_ = engine::GameObject::create("AutoPlayerDriver");
    // The function passed to Install fits out the driver object; without one DefaultPlayer drives.
    if (makeDriver_)
        makeDriver_(*driver_);
    else
        driver_->addComponent<DefaultPlayer>();
}

void AutoPlayer::Frame() {
    DriveTheRace();
    const Move move = NextMove();
    const int64_t frame = engine::Time::frame();
    // The unscaled clock keeps the waits running while game time is slowed or paused.
    const double now = engine::Time::now(engine::Clock::Unscaled);
    if (move.Empty()) {
        // Forgetting the move means that the same one, coming back later, waits its full time
        // again.
        current_ = {};
        return;
    }
    // A gap in the frame numbers counts as a new move, so only an unbroken sight of it adds up to
    // ThinkSeconds. The -1 below marks it as not yet acted on.
    if (!(move == current_) || lastSeenFrame_ != frame - 1) {
        current_ = move;
        seenSince_ = now;
        actedAt_ = -1;
    }
    lastSeenFrame_ = frame;
    // If ThinkSeconds were 0.5, a move first seen at 10.0 would act in the first frame from 10.5
    // on, and again after each RetrySeconds while it lasts. The 1e-9 keeps rounding from costing
    // one more frame.
    if (now - seenSince_ < ThinkSeconds - 1e-9) return;
    if (actedAt_ >= 0 && now - actedAt_ < RetrySeconds - 1e-9) return;
    actedAt_ = now;
    if (move.tap)
        TapCentre(move.tap);
    else if (move.typeInto)
        engine::ui::endEdit(move.typeInto, move.text);
    else if (move.act)
        move.act();
}

}  // namespace tools::player
