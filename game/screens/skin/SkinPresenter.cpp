/*
 * Turns taps on the skin screen into skin changes, all of which go through the model. A tapped
 * cell, a rewarded unlock and a purchase each end in SetSkin, and the subscription made in Bind
 * does the granting, previewing and equipping. While opening, the model has to exist before Bind,
 * and the view is filled before the subscription starts to update it. With no skin to open on
 * there is no model, and the unlock and purchase handlers return at once.
 */
#include "game/screens/skin/SkinPresenter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "game/base/constants/GlobalSceneName.h"
#include "game/base/constants/ParamKey.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/manager/AutoAdManager.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"
#include "game/services/progress/StageService.h"

// Tries the equipped skin, then the default from the parameters, then the first normal skin, and
// logs whenever the equipped one is not found. The result is empty if a service is missing or all
// three fail.
std::optional<SkinDTO> SkinPresenter::EntrySkin() {
    auto skins = Service::Skin();
    auto player = Service::Player();
    if (!skins || !player) return std::nullopt;
    if (auto skin = skins->GetSkinDTO(player->PlayerSkinId())) return skin;
    std::optional<SkinDTO> fallback;
    if (auto params = Service::Param())
        fallback = skins->GetSkinDTO(params->GetInt(ParamKey::default_skin_id));
    if (!fallback) {
        const auto normals = skins->GetSkinTypeList(SkinType::Normal);
        if (!normals.empty()) fallback = normals.front();
    }
    engine::log::warn("skin screen: the equipped skin " + std::to_string(player->PlayerSkinId()) +
                      " is not in the skin table; " +
                      (fallback ? "opening on " + fallback->Name : std::string("there is no skin to show")));
    return fallback;
}

void SkinPresenter::awake() {
    _unlockAd = game::screens::RewardedRequest(lifetime());
    if (auto popups = QFPopupManager::I()) {
        popups->HideKey();
        popups->ShowWallet();
    }
    const std::optional<SkinDTO> skin = EntrySkin();
    if (!skin) {
        // Nothing to list or preview; the way back still works.
        SetEvents();
        return;
    }
    _model = std::make_unique<SkinSceneModel>(*skin);
    // The view's callback holds this reference and checks it, so a tap reported after the
    // presenter is gone is ignored.
    engine::Ref<SkinPresenter> self(this);
    if (_view)
        _view->Init(_model->Skin(), [self](const SkinDTO& s) {
            if (self) self->ChangeSkin(s);
        });
    if (auto stage = Service::Stage(); stage && skin->SkinType == static_cast<int>(SkinType::Normal)) {
        // The page of the skin the screen opened on, whatever is equipped by then.
        stage->SessionRewardCloseAction = [view = _view, entry = *skin] {
            // Captures the view and a copy of the entry skin, not the presenter; the view is
            // checked because the stage service keeps this action. OnBack clears it.
            if (view) view->UpdateNormalSkinView(entry);
        };
    }
    Bind();
    SetEvents();
}

void SkinPresenter::Bind() {
    if (!_model) return;
    _model->_skinReactiveProperty
        .subscribe([this](const SkinDTO& skin) {
            // Runs for every kind of skin, ahead of the check for normal ones: a special or item
            // skin is granted here and goes no further.
            if (auto skins = Service::Skin()) skins->CreatePlayerSkin(skin.Id);
            if (skin.SkinType != static_cast<int>(SkinType::Normal)) return;
            _model->CreatePreviewModel();
            if (auto player = Service::Player()) player->SetPlayerSkinId(skin.Id);
            if (_view) _view->UpdateNormalSkinView(skin);
        })
        .addTo(*this);
}

void SkinPresenter::ChangeSkin(const SkinDTO& skin) {
    if (_model) _model->SetSkin(skin);
}

void SkinPresenter::SetEvents() {
    if (!_view) return;
    // Wires a button to a member function, skips a button the view does not have, and ends the
    // listener with the presenter.
    auto listen = [this](const engine::Ref<engine::Button>& button, void (SkinPresenter::*action)()) {
        if (button) button->clickSignal().addListener([this, action] { (this->*action)(); }, lifetime());
    };
    listen(_view->UnlockSkinBtn, &SkinPresenter::OnUnlock);
    listen(_view->PurchaseSkinBtn, &SkinPresenter::OnPurchase);
    listen(_view->BackBtn, &SkinPresenter::OnBack);
}

void SkinPresenter::OnUnlock() {
    // The ad service would fail a second request at once, and that failure would unfreeze the
    // game under the first ad.
    if (!_model || !_unlockAd.CanRequest()) return;
    game::screens::PlayMediumVibration();
    // The game stands still until one of the two callbacks below runs; both call ReturnFromAd, so
    // no outcome leaves it frozen.
    engine::Time::setTimeScale(0.0);
    _unlockAd.Request(
        RewardType::UnlockSkin,
        [this] {
            ReturnFromAd();
            auto skins = Service::Skin();
            // Picks the skin only once the reward has come. If there is none to give, the shown
            // skin stays as it is.
            if (auto skin = skins ? skins->GetGachaSkin(SkinType::Normal) : std::nullopt)
                _model->SetSkin(*skin);
        },
        [this] { ReturnFromAd(); });
}

void SkinPresenter::ReturnFromAd() {
    if (auto autoAd = AutoAdManager::I()) autoAd->ResetReadyTimer();
    engine::Time::setTimeScale(1.0);
}

void SkinPresenter::OnPurchase() {
    auto player = Service::Player();
    auto skins = Service::Skin();
    if (!player || !skins || !_model) return;
    const int price = SkinView::Price();
    // Having exactly the price is enough: at a price of 100, 99 coins stop here and 100 go on.
    if (player->Coin() < price) return;
    game::screens::PlayMediumVibration();
    // Drawn before paying, so that when no skin is left to give, no coins are taken. The draw
    // grants nothing yet; that happens through SetSkin below.
    const auto skin = skins->GetGachaSkin(SkinType::Normal);
    if (!skin) return;
    // A payment that did not go through grants nothing.
    if (!player->PayCoin(price)) return;
    if (auto popups = QFPopupManager::I()) popups->ShowWallet();
    _model->SetSkin(*skin);
}

void SkinPresenter::OnBack() {
    auto stage = Service::Stage();
    // Set before the load is requested, so the flag is in place for the scene that follows.
    if (stage) stage->ReturnHomeFromSkin = true;
    // The reload ends this additive scene with the race's.
    (void)engine::Scenes::load(std::string(GlobalSceneName::InGame), engine::LoadSceneMode::Single);
    // The stored action refers to this screen's view, which goes away with the scene.
    if (stage) stage->SessionRewardCloseAction = nullptr;
}
