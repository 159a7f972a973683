/*
 * Runs one treasure box from its idle wobble to its reward. Init stores the contents, shows either
 * the coin or the skin part and starts the delayed wobble. A click grants the reward, marks the
 * box as opened, plays the opening and only then tells the owner. The opened flag is shared by the
 * click and the waiting routine.
 */
#include "game/screens/treasure/BoxCell.h"

#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/task/Waits.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"

// Called by each public setter, so they work in any order, even before Init. Only empty fields are
// looked up, which keeps parts that were assigned beforehand.
void BoxCell::FindParts() {
    engine::Transform& t = gameObject().transform();
    if (!_animator) _animator = getComponent<BaseAnimator>();
    if (!_btn) _btn = getComponent<engine::Button>();
    if (!_coinItem)
        if (auto c = t.find("CoinItem")) _coinItem = c->gameObject().ref();
    if (!_coin)
        if (auto c = t.find("CoinItem/Coin")) _coin = c->gameObject().getComponent<engine::Text>();
    if (!_skinItem)
        if (auto c = t.find("SkinItem")) _skinItem = c->gameObject().ref();
    if (!_skinImage)
        if (auto c = t.find("SkinItem/SkinImage"))
            _skinImage = c->gameObject().getComponent<engine::RawImage>();
}

void BoxCell::Init(int coin, Action onClick, const std::optional<SkinDTO>& skin, bool isSkinBox) {
    FindParts();
    _coinAmount = coin;
    _onClick = std::move(onClick);
    _skin = skin;
    _isSkinBox = isSkinBox;
    startRoutine(PlayBoxWaitAnimation());
    if (_isSkinBox) {
        if (_skinItem) _skinItem->setActive(true);
        if (_coinItem) _coinItem->setActive(false);
    } else {
        if (_coinItem) _coinItem->setActive(true);
        if (_skinItem) _skinItem->setActive(false);
        if (_coin) _coin->setText(engine::text::toString(static_cast<int64_t>(coin)));
    }
    // The cell can be given new contents by another Init; a second subscription would make one tap
    // call OnClick twice.
    if (_btn && !_bound) {
        _bound = true;
        _btn->onClick().subscribe([this](engine::Unit) { OnClick(); }).addTo(lifetime());
    }
}

engine::Task<void> BoxCell::PlayBoxWaitAnimation() {
    // Each box draws its own delay of up to a second, so a row of them does not wobble in step.
    const float wait = engine::Random::stream("ui").rangeFloat(0.0f, 1.0f);
    // The boxes' animators run on the unscaled clock; so does their start.
    co_await engine::task::delay(wait, engine::Clock::Unscaled);
    // The box may have been opened during the delay; starting the wobble then would cut off the
    // opening animation.
    if (!_isClick && _animator && _animator->Animator) _animator->Animator->play(WaitStateName, 0, 0.0);
}

void BoxCell::OnClick() {
    if (_isClick) return;
    // A skin box that was given no skin still opens, but grants nothing.
    if (_isSkinBox && _skin) {
        // Ownership is recorded before the skin is equipped. The skin's type decides which slot it
        // takes: item or runner skin.
        if (auto skins = Service::Skin()) skins->CreatePlayerSkin(_skin->Id);
        if (auto player = Service::Player()) {
            if (_skin->SkinType == static_cast<int>(SkinType::Item))
                player->SetPlayerItemId(_skin->Id);
            else if (_skin->SkinType == static_cast<int>(SkinType::Normal))
                player->SetPlayerSkinId(_skin->Id);
        }
    }
    _isClick = true;
    if (_animator) _animator->Play(OpenStateName);
    if (!_isSkinBox)
        if (auto player = Service::Player()) player->AddCoin(_coinAmount);
    // Runs last, so the owner's action sees the reward already granted.
    if (_onClick) _onClick();
}

void BoxCell::SetInteractableBtn(bool enable) {
    FindParts();
    if (_btn) _btn->interactable = enable;
}

void BoxCell::SetSkin(std::shared_ptr<engine::RenderTexture> texture) {
    FindParts();
    if (_skinImage) _skinImage->texture = std::move(texture);
}
