/*
 * Collects the box and key cells on awake, then Init deals one amount to each box and hands it a
 * callback into DecreaseKey. That method drives the rest: it spends keys from _keyCount and, at
 * zero, locks the boxes and fades the button group in. A granted retry runs the way back through
 * ResetKey, the unlock and the fade out. Init relies on the lists awake fills, so awake has to
 * come first.
 */
#include "game/screens/treasure/SelectBoxPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Text.h"
#include "engine/tween/Tw.h"
#include "game/base/constants/ResourcesData.h"
#include "game/data/model/DBModel.h"
#include "game/framework/popup/QFPopupManager.h"

namespace {

std::string numbered(const char* name, int i) {
    return name + engine::text::toString(static_cast<int64_t>(i));
}

}  // namespace

void SelectBoxPopup::awake() {
    SkinPreviewPopup::awake();
    _coinImage = FindPart("CoinImage");
    for (int i = 0; i < _boxCount; ++i) {
        auto go = FindPart(numbered("BoxCell", i));
        // A missing part is skipped, so later cells move down an index; Init detects the short
        // list by its size.
        if (!go) continue;
        auto cell = go->getComponent<BoxCell>();
        _boxCells.push_back(cell ? cell : go->addComponent<BoxCell>());
    }
    for (int i = 0; i < KeyCount; ++i) {
        auto go = FindPart(numbered("KeyCell", i));
        if (!go) continue;
        auto cell = go->getComponent<KeyCell>();
        _keyCells.push_back(cell ? cell : go->addComponent<KeyCell>());
    }
    _retryKeyBtn = FindPart<engine::Button>("RetryKeyBtn");
    _btnGroup = FindPart<engine::CanvasGroup>("BtnGroup");
    CloseBtn = FindPart<engine::Button>("CloseBtn");
    _retryAd = game::screens::RewardedRequest(lifetime(), {CloseBtn});
}

bool SelectBoxPopup::Init(const std::optional<SkinDTO>& skin) {
    BasePopup::Init();
    if (auto manager = QFPopupManager::I()) manager->HideKey();

    std::vector<int> amounts;
    for (const BoxCoinDTO& row : Singleton<DBModel>::I().Game.BoxCoin.Values()) amounts.push_back(row.Coin);
    const size_t needed = static_cast<size_t>(_boxCount) - (skin ? 1 : 0);
    // Tested before anything is dealt, because the code below and DecreaseKey index these lists
    // without a bounds check.
    if (amounts.size() < needed || static_cast<int>(_boxCells.size()) < _boxCount ||
        static_cast<int>(_keyCells.size()) < KeyCount) {
        engine::log::warn("treasure box: " + engine::text::toString(static_cast<int64_t>(amounts.size())) +
                          " box_coin rows cannot fill " +
                          engine::text::toString(static_cast<int64_t>(needed)) +
                          " boxes (or the template lacks its boxes); the popup closes");
        Hide();
        return false;
    }
    auto& random = engine::Random::stream("ui");
    random.shuffle(amounts);
    int skinBox = -1;
    if (skin) {
        skinBox = random.rangeInt(0, _boxCount);
        // The 0 holds the skin's place so that amounts and boxes share one index: with skinBox 4,
        // the amounts at 4 to 7 move to 5 to 8. Rows beyond the last box stay unused.
        amounts.insert(amounts.begin() + skinBox, 0);
    }

    CreateRenderTexture();
    if (skin) {
        GenerateSkin(*skin);
    } else {
        if (_rawImage) _rawImage->gameObject().setActive(false);
        if (_coinImage) _coinImage->setActive(true);
    }
    auto self = engine::ref(*this);
    for (int i = 0; i < _boxCount; ++i) {
        const bool isSkinBox = i == skinBox;
        _boxCells[static_cast<size_t>(i)]->Init(
            amounts[static_cast<size_t>(i)],
            [self] {
                if (self) self->DecreaseKey();
            },
            skin, isSkinBox);
        if (isSkinBox) _boxCells[static_cast<size_t>(i)]->SetSkin(RenderTexture());
    }

    if (_retryKeyBtn)
        _retryKeyBtn->onClick()
            .subscribe([this](engine::Unit) {
                _retryAd.Request(RewardType::None, [this] {
                    // Keys come back before the boxes unlock, since DecreaseKey ignores clicks
                    // while the count is zero.
                    ResetKey();
                    SetAllBoxCellInteractable(true);
                    FadeButtons(0.0f, true);
                });
            })
            .addTo(lifetime());
    return true;
}

void SelectBoxPopup::GenerateSkin(const SkinDTO& skin) {
    _skinModel = SkinPreview::PlaceModel(ResourcesData::SkinPath, skin.Name, gameObject().transform(),
                                         {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    if (_skinModel) _skinModel->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
}

void SelectBoxPopup::DecreaseKey() {
    // A click that slips in after the last key (two in one frame) costs nothing more.
    if (_keyCount <= 0) return;
    --_keyCount;
    // The lowered count is also the index of the key just spent: going from 3 to 2 hides key 2, so
    // keys vanish from last to first.
    if (auto& key = _keyCells[static_cast<size_t>(_keyCount)]) key->HideOnKey();
    if (_keyCount > 0) return;
    // ResetKey raises _retryCount, so the retry button's parent is hidden the third time the keys
    // run out, after 3 + 2 * 3 = 9 keys.
    if (_retryCount >= MaxRetry && _retryKeyBtn)
        if (auto parent = _retryKeyBtn->gameObject().parent()) parent->setActive(false);
    SetAllBoxCellInteractable(false);
    if (_btnGroup) {
        // Activated before the fade, because an earlier fade out leaves the group inactive.
        _btnGroup->gameObject().setActive(true);
        FadeButtons(1.0f, false);
    }
}

void SelectBoxPopup::ResetKey() {
    _keyCount = KeyCount;
    ++_retryCount;
    for (auto& key : _keyCells)
        if (key) key->ShowOnKey();
}

void SelectBoxPopup::SetAllBoxCellInteractable(bool enable) {
    for (auto& cell : _boxCells)
        if (cell) cell->SetInteractableBtn(enable);
}

void SelectBoxPopup::FadeButtons(float to, bool deactivateAfter) {
    auto group = _btnGroup;
    if (!group) return;
    // The previous fade is stopped first, so that two tweens never drive the same alpha.
    _fade.kill();
    _fade = engine::tw::to([group] { return group ? group->alpha : 0.0f; },
                           [group](float v) {
                               if (group) group->alpha = v;
                           },
                           to, FadeSeconds)
                .unscaled()
                .onComplete([group, deactivateAfter] {
                    if (group && deactivateAfter) group->gameObject().setActive(false);
                })
                .bindTo(lifetime());
}
