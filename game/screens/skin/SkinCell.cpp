/*
 * Shows one skin as a tile and decides what a tap on it does. Init stores the skin and the
 * callback, clears what the previous skin left behind, then hands over to one of three setters by
 * the skin's kind, each with an unlocked and a locked branch. An unlocked tile passes its skin to
 * the callback, while a locked one is blacked out and is either dead to taps or leads to a popup.
 */
#include "game/screens/skin/SkinCell.h"

#include <string>

#include "engine/core/Log.h"
#include "game/base/constants/ResourcesData.h"
#include "game/base/constants/WordKey.h"
#include "game/base/resource/QFResource.h"
#include "game/base/util/QFUtil.h"
#include "game/framework/popup/Popup.h"
#include "game/framework/popup/QFPopupManager.h"
#include "game/screens/skin/SpecialSkinPopup.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"

namespace {

constexpr engine::Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// As a tint, black with full alpha blots out the sprite's colours but keeps its shape.
constexpr engine::Vec4 kLocked{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void SkinCell::awake() {
    _skinBtn = getComponent<engine::Button>();
    auto part = [this](const char* name) {
        auto t = transform().find(name);
        return t ? t->gameObject().ref() : engine::Ref<engine::GameObject>();
    };
    if (auto thumb = part("Thumb")) _skinImage = thumb->getComponent<engine::Image>();
    if (auto outline = part("OutLine")) _outLine = outline->getComponent<engine::Image>();
    _selectImage = part("Select");
    _quetion = part("Quetion");
}

// Can be called again for another skin, as happens when a list page is reused. The order matters:
// Reset clears listeners and colours, so it has to run before the kind's setter adds its own, and
// the equipped mark comes last because Reset hides it.
void SkinCell::Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> onClick) {
    _skin = skin;
    _onClick = std::move(onClick);
    if (_skinImage) {
        const std::string path = std::string(ResourcesData::SkinThumbPath) + "/" + skin.Name;
        _skinImage->sprite = QFResource::LoadSprite(path);
        // The tile stays plain: the cell still works, the skin shows in the preview when chosen.
        if (!_skinImage->sprite) engine::log::warn("skin screen: no thumbnail \"" + path + "\"");
    }
    Reset();
    auto skins = Service::Skin();
    // Without the skin service every skin counts as locked.
    const bool unlocked = skins && skins->IsPlayerUnlock(skin.Id);
    switch (static_cast<SkinType>(skin.SkinType)) {
        case SkinType::Special:
            SetSpecial(unlocked);
            break;
        case SkinType::Normal:
            SetNormal(unlocked);
            break;
        // Any kind other than special or normal is treated as an item, including a value the enum
        // does not know.
        default:
            SetItem(unlocked);
            break;
    }
    auto player = Service::Player();
    if (_selectImage) _selectImage->setActive(player && player->PlayerSkinId() == skin.Id);
}

// Returns the tile to its unlocked, unmarked look. Without removing the listeners, a tile used for
// three skins in turn could answer one tap three times; without restoring interactable, a tile
// once locked would stay dead.
void SkinCell::Reset() {
    if (_skinBtn) {
        _skinBtn->interactable = true;
        _skinBtn->removeAllListeners();
    }
    if (_skinImage) _skinImage->color = kWhite;
    if (_outLine) _outLine->color = kWhite;
    if (_selectImage) _selectImage->setActive(false);
    if (_quetion) _quetion->setActive(false);
}

// The word table holds the colour code for the kind. If the table or the outline is missing, the
// white set by Reset remains.
void SkinCell::SetOutline(std::string_view colorWord) {
    auto words = Service::Word();
    if (_outLine && words) _outLine->color = QFUtil::GetColorFromCode(words->GetWord(colorWord));
}

void SkinCell::CallOnClick() {
    if (_onClick) _onClick(_skin);
}

void SkinCell::SetNormal(bool isUnlock) {
    SetOutline(WordKey::normal_skin_thumb_outline_color_code);
    if (isUnlock) {
        // The listener reads the stored skin at the time of the tap and ends with the cell's
        // lifetime, as it captures the cell itself.
        if (_skinBtn) _skinBtn->clickSignal().addListener([this] { CallOnClick(); }, lifetime());
        return;
    }
    if (_skinBtn) _skinBtn->interactable = false;
    if (_skinImage) _skinImage->color = kLocked;
}

// Unlike the other two kinds, a locked special tile leaves its button usable, because the tap has
// to reach the popup.
void SkinCell::SetSpecial(bool isUnlock) {
    SetOutline(WordKey::special_skin_thumb_outline_color_code);
    if (isUnlock) {
        if (_skinBtn) _skinBtn->clickSignal().addListener([this] { CallOnClick(); }, lifetime());
        return;
    }
    if (_skinImage) _skinImage->color = kLocked;
    if (!_skinBtn) return;
    _skinBtn->clickSignal().addListener(
        [this] {
            auto manager = QFPopupManager::I();
            if (!manager) return;
            auto popup = manager->Create<SpecialSkinPopup>(Popup::SpecialSkinPopup, false);
            if (!popup) return;
            // The popup receives the same callback as an unlocked tile would call, so the list's
            // handler can be told of the skin from there too.
            popup->Init(_skin, _onClick);
            popup->Show();
        },
        lifetime());
}

void SkinCell::SetItem(bool isUnlock) {
    SetOutline(WordKey::item_thumb_outline_color_code);
    if (isUnlock) {
        if (_skinBtn) _skinBtn->clickSignal().addListener([this] { CallOnClick(); }, lifetime());
        return;
    }
    if (_skinBtn) _skinBtn->interactable = false;
    if (_skinImage) _skinImage->color = kLocked;
    if (_quetion) _quetion->setActive(true);
}
