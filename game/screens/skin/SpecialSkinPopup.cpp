/*
 * Sells one skin from a popup that shows its model through a separate camera. Init creates the
 * render texture shared by that camera and the raw image, sets the price and places the model
 * before the camera. OnBuy takes the coins, then grants through the caller's action, then starts
 * the closing animation. Hiding and destruction both lead to ReleaseRenderTexture, which therefore
 * has to stand being called twice.
 */
#include "game/screens/skin/SpecialSkinPopup.h"

#include <string>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/resource/QFResource.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/race/state/AnimatorStateName.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"

namespace {

// In front of the popup's camera, in the camera's own (canvas-scaled) units.
constexpr engine::Vec3 kModelInCamera{0.0f, -0.35f, 5.0f};

// Recurses because setting the layer on the root alone would leave the model's child meshes on
// their old layers.
void SetLayer(engine::GameObject& go, int layer) {
    go.setLayer(layer);
    for (auto& child : go.children()) SetLayer(*child, layer);
}

}  // namespace

void SpecialSkinPopup::awake() {
    BasePopup::awake();
    _coinText = FindPart<engine::Text>("CoinText");
    _getCoinBtn = FindPart<engine::Button>("GetCoinBtn");
    _renderTextureCamera = FindPart<engine::Camera>("RenderTextureCamera");
    _rawImage = FindPart<engine::RawImage>("RawImage");
    if (_getCoinBtn) _getCoinBtn->clickSignal().addListener([this] { OnBuy(); }, lifetime());
}

void SpecialSkinPopup::Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> onClick) {
    _skin = skin;
    _onClick = std::move(onClick);
    CreateRenderTexture();
    // Gives the texture up as soon as the popup hides, without waiting for its destruction.
    OnHide().subscribe([this](engine::Unit) { ReleaseRenderTexture(); }).addTo(*this);
    if (_coinText) {
        _coinText->setText(game::screens::WithNumber({}, skin.Coin));
    }
    auto player = Service::Player();
    if (_getCoinBtn) _getCoinBtn->interactable = player && player->Coin() >= skin.Coin;

    const std::string path = std::string(ResourcesData::SkinPath) + "/" + skin.Name;
    // Parented to the popup, so the model goes with it.
    _model = engine::instantiate(QFResource::LoadPrefab(path), gameObject().transform().ref());
    if (!_model) {
        engine::log::warn("special skin popup: no model \"" + path + "\"");
        return;
    }
    SetLayer(*_model, engine::Layers::Preview);
    if (_renderTextureCamera) {
        const engine::Transform& cam = _renderTextureCamera->transform();
        _model->transform().setPosition(cam.transformPoint(kModelInCamera));
        // The half turn makes the model face the camera instead of looking the same way as it
        // does.
        _model->transform().setRotation(cam.rotation() * engine::fromEuler(0.0f, 180.0f, 0.0f));
    }
    _modelAnimator = _model->getComponentInChildren<BaseAnimator>();
    if (_modelAnimator && _modelAnimator->Animator) {
        // Keeps the animation from walking the model out of the camera's view.
        _modelAnimator->Animator->applyRootMotion = false;
        _modelAnimator->Animator->play(std::string(AnimatorStateName::Idle));
    }
}

void SpecialSkinPopup::OnBuy() {
    // One purchase per popup, however many taps reach the button before it hides.
    if (_isBought) return;
    auto player = Service::Player();
    if (!player) return;
    // Hidden before paying, so no further tap lands on it while the purchase runs.
    if (_getCoinBtn) _getCoinBtn->gameObject().setActive(false);
    game::screens::PlayMediumVibration();
    if (!player->PayCoin(_skin.Coin)) {
        // Nothing was paid, so nothing is granted; the offer stays.
        if (_getCoinBtn) _getCoinBtn->gameObject().setActive(true);
        return;
    }
    // Set only after the payment succeeds, which leaves a failed attempt free to be repeated.
    _isBought = true;
    if (auto manager = QFPopupManager::I()) manager->ShowWallet();
    // The grant comes before the animation, so a paid skin does not depend on "Joy" playing to its
    // end.
    if (_onClick) _onClick(_skin);
    if (_modelAnimator && _modelAnimator->Animator)
        _modelAnimator->Play("Joy", [self = engine::ref(*this)] {
            if (self) self->Hide();
        });
}

void SpecialSkinPopup::CreateRenderTexture() {
    // A second call first frees the earlier texture; otherwise its release would be skipped when
    // the pointer is overwritten.
    ReleaseRenderTexture();
    _renderTexture =
        std::make_shared<engine::RenderTexture>(RenderTextureSize, RenderTextureSize, RenderTextureDepth);
    if (_renderTextureCamera) _renderTextureCamera->targetTexture = _renderTexture;
    if (_rawImage) _rawImage->texture = _renderTexture;
}

void SpecialSkinPopup::ReleaseRenderTexture() {
    // The camera and the image let go first, so neither is left pointing at a released texture.
    // The null checks make a repeated call harmless.
    if (_renderTextureCamera) _renderTextureCamera->targetTexture.reset();
    if (_rawImage) _rawImage->texture.reset();
    if (_renderTexture) _renderTexture->release();
    _renderTexture.reset();
}

void SpecialSkinPopup::onDestroy() {
    // A popup that goes with its scene is never hidden; its texture must not outlive it.
    ReleaseRenderTexture();
    BasePopup::onDestroy();
}
