/*
 * Fills the home panel, gates its taps and moves the race from Ready to Playing. Init writes the
 * texts and wires the buttons. From then on _started is the shared gate: a Start tap sets it
 * before its ad is asked for, a boost only once its ad has completed, and both then reveal the
 * race's own objects and set Playing. The skin and return-home buttons load scenes instead; the
 * latter leaves a flag on the stage service for the reloaded scene to read.
 */
#include "game/screens/home/HomePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/InGameManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/screens/home/HomeRewardBtn.h"
#include "game/screens/settings/ConfigPopup.h"
#include "game/services/ads/AdService.h"
#include "game/services/analytics/AnalyticsService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"

namespace screens = game::screens;

namespace {

// An empty button is skipped, so the scene may leave one out. The handler holds a plain reference
// to the panel, which is why the subscription is tied to the panel's life.
void SubscribeClick(const engine::Ref<engine::Button>& button, HomePanel& panel,
                    void (HomePanel::*action)()) {
    if (!button) return;
    button->onClick().subscribe([&panel, action](engine::Unit) { (panel.*action)(); }).addTo(panel);
}

int CurrentStageNum() {
    auto player = Service::Player();
    return player ? player->CurrentStageNum() : 0;
}

void SetPlaying() {
    if (auto inGame = InGameManager::I()) inGame->SetInGameState(InGameState::Playing);
}

}  // namespace

void HomePanel::Init(const StageOrderDTO& order) {
    auto player = Service::Player();
    if (_stageLevelText) _stageLevelText->setText(screens::WithNumber("Level ", CurrentStageNum()));
    const std::string name = player ? player->PlayerName() : std::string();
    if (_nameInputField) {
        _nameInputField->characterLimit = NameLimit;
        _nameInputField->setText(name);
    }
    // Read back from the field rather than from `name`, so the label shows what the field holds
    // once the limit and the text are set.
    if (_inputFieldNameText) _inputFieldNameText->setText(_nameInputField ? _nameInputField->text() : name);

    if (_notiIcon) {
        auto skins = Service::Skin();
        const bool offer = skins && skins->GetGachaSkin(SkinType::Normal).has_value();
        // Lit only while a normal skin is still on offer and the player can pay for it: at a price
        // of 500, 500 coins light it and 499 do not.
        _notiIcon->setActive(offer && player && player->Coin() >= screens::ParamInt(ParamKey::get_skin_coin));
    }

    Bind();
    SetEvents();
    _isShowStartAds = order.IsShowStartAds == 1;
    _isShowStartAdsOnHome = order.IsShowStartAdsOnHome == 1;
    if (_homeReturnBtn) SubscribeClick(_homeReturnBtn, *this, &HomePanel::OnClickHomeReturn);

    if (_rewardBtn) {
        // Both callbacks are in place before Init, which starts taking taps.
        _rewardBtn->BoostStartAction = [this] { BoostStart(); };
        _rewardBtn->CanRequest = [this] { return !_started; };
        _rewardBtn->Init();
    }
}

void HomePanel::Bind() {
    if (!_nameInputField) return;
    // The name is stored when editing ends, not at each keystroke.
    _nameInputField->onEndEdit()
        .subscribe([](const std::string& text) {
            if (auto player = Service::Player()) player->SetPlayerName(text);
        })
        .addTo(this);
}

void HomePanel::SetEvents() {
    SubscribeClick(_startBtn, *this, &HomePanel::OnClickStartButton);
    if (_settingBtn)
        _settingBtn->onClick()
            .subscribe([this](engine::Unit) {
                if (!CanTap()) return;
                screens::PlayMediumVibration();
                // ConfigPopup opens itself: it is created, not shown.
                if (auto popups = QFPopupManager::I()) popups->Create<ConfigPopup>(Popup::ConfigPopup, false);
            })
            .addTo(this);
    SubscribeClick(_skinBtn, *this, &HomePanel::OnClickSkinButton);
}

bool HomePanel::CanTap() const {
    return !_started && !(_rewardBtn && _rewardBtn->IsRewardPending());
}

void HomePanel::OnClickStartButton() {
    if (!CanTap()) return;
    // Set before the ad is requested, so a second tap while the ad is on its way cannot start the
    // race twice.
    _started = true;
    screens::PlayMediumVibration();
    auto stage = Service::Stage();
    // The first stage after launch obeys one setting, later stages the other. With _isShowStartAds
    // false and _isShowStartAdsOnHome true, the first start goes straight to the race and the next
    // one asks for an ad.
    const bool first = stage && stage->IsFirstStageAfterLaunch;
    const bool withoutAd = first ? !_isShowStartAds : !_isShowStartAdsOnHome;
    auto ad = Service::Ad();
    if (withoutAd || !ad) {
        StartAction();
        return;
    }
    // Serves as both success and failure action, so a refused ad still starts the race; the
    // reference is tested because the panel may be gone by then.
    auto start = [self = engine::ref(*this)] {
        if (self) self->StartAction();
    };
    ad->ShowFullScreenAd(start, start, [] {
        if (auto analytics = Service::Analytics()) {
            analytics->SendInGameInter(CurrentStageNum());
            analytics->SendInterType(InterType::StartGame);
        }
    });
}

void HomePanel::StartAction() {
    auto stage = Service::Stage();
    if (stage) stage->IsFirstStageAfterLaunch = false;
    gameObject().setActive(false);
    ShowInGameStageText();
    ShowHomeReturnBtn();
    SetPlaying();
    // A countdown that is already running is left alone, so starting another stage does not push
    // the session reward back.
    if (stage && screens::ParamFlag(ParamKey::show_session_reward) && !stage->IsSessionRewardCountStart) {
        stage->SessionRewardTimer = screens::Param(ParamKey::session_reward_interval);
        stage->IsSessionRewardCountStart = true;
    }
}

void HomePanel::BoostStart() {
    auto inGame = InGameManager::I();
    // The ad's answer can come late, so the state is checked again here: a boost counts only while
    // the race is still Ready and no Start has been committed.
    if (_started || !inGame || inGame->CurrentInGameState.value() != InGameState::Ready) {
        engine::log::info("home: the boost ad ended after the race had started; no boost");
        return;
    }
    _started = true;
    auto stage = Service::Stage();
    if (stage) {
        // Set before SetPlaying, so whatever reacts to Playing already finds the boost flag.
        stage->IsBoostStart = true;
        stage->IsFirstStageAfterLaunch = false;
    }
    ShowInGameStageText();
    ShowHomeReturnBtn();
    gameObject().setActive(false);
    SetPlaying();
}

void HomePanel::OnClickSkinButton() {
    if (!CanTap()) return;
    screens::PlayMediumVibration();
    const std::string skin(GlobalSceneName::Skin);
    // Checked before the panel is hidden; otherwise a missing scene would leave the player with
    // neither panel nor skin screen.
    if (!engine::SceneRegistry::has(skin)) {
        engine::log::warn("home: there is no \"Skin\" scene to open");
        return;
    }
    gameObject().setActive(false);
    engine::Scenes::load(skin, engine::LoadSceneMode::Additive);
}

void HomePanel::OnClickHomeReturn() {
    auto inGame = InGameManager::I();
    // _returning lets only the first tap load the scene. The stage flag set below is what makes
    // InGamePresenter stay at home after the reload instead of starting a race by itself.
    if (_returning || !inGame || !inGame->IsPlaying()) return;
    _returning = true;
    if (auto stage = Service::Stage()) stage->ReturnHomeFromInGame = true;
    engine::Scenes::load(std::string(GlobalSceneName::InGame));
}

void HomePanel::ShowInGameStageText() {
    if (!screens::ParamFlag(ParamKey::show_ingame_stage_text)) return;
    if (_inGameStageText) _inGameStageText->setText(screens::WithNumber("STAGE", CurrentStageNum()));
    if (_inGameStageTextObj) _inGameStageTextObj->setActive(true);
}

void HomePanel::ShowHomeReturnBtn() {
    if (!screens::ParamFlag(ParamKey::show_ingame_return_home_btn)) return;
    if (_homeReturnBtn) _homeReturnBtn->gameObject().setActive(true);
}
