/*
 * Fills the skin screen from the skin, player, parameter and word services. Init stores the
 * selection callback, lists the normal skins and wires the normal tab to list them again. Each
 * listing cuts the skins into pages, hands them to the scroll view, jumps to the page of the given
 * skin and ends by setting the unlock and purchase buttons from what is left to win.
 */
#include "game/screens/skin/SkinView.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/base/constants/ParamKey.h"
#include "game/base/constants/WordKey.h"
#include "game/base/util/LinqExt.h"
#include "game/base/util/QFUtil.h"
#include "game/screens/common/ScreenActions.h"
#include "game/services/lookup/ParameterService.h"
#include "game/services/lookup/WordService.h"
#include "game/services/manager/Service.h"
#include "game/services/progress/PlayerService.h"
#include "game/services/progress/SkinService.h"

namespace {

engine::Vec4 WordColor(std::string_view key) {
    auto words = Service::Word();
    return QFUtil::GetColorFromCode(words ? words->GetWord(key) : std::string());
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

}  // namespace

int SkinView::Price() {
    auto params = Service::Param();
    return params ? params->GetInt(ParamKey::get_skin_coin) : 0;
}

engine::Vec4 SkinView::NormalTabColor() const {
    return WordColor(WordKey::normal_skin_tab_color_code);
}
engine::Vec4 SkinView::NormalTextColor() const {
    return WordColor(WordKey::normal_skin_text_color_code);
}
engine::Vec4 SkinView::SpecialTabColor() const {
    return WordColor(WordKey::special_skin_tab_color_code);
}
engine::Vec4 SkinView::ItemTabColor() const {
    return WordColor(WordKey::item_tab_color_code);
}

void SkinView::Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> changeSkinAction) {
    // Stored before the list is built, because every page takes its own copy of this callback.
    _changeSkinAction = std::move(changeSkinAction);
    UpdateNormalSkinView(skin);
    if (CoinText) {
        CoinText->setText(game::screens::WithNumber({}, Price()));
    }
    if (_normalTabBtn) {
        // The tab's action holds this handle and tests it before use, in case the view is gone by
        // the time of a tap.
        engine::Ref<SkinView> self(this);
        _normalTabBtn->Init(
            [self, skin] {
                if (self) self->UpdateNormalSkinView(skin);
            },
            NormalTabColor(), NormalTextColor());
    }
    ShowGachaBtn();
}

void SkinView::UpdateNormalSkinView(const SkinDTO& skin) {
    auto skins = Service::Skin();
    const std::vector<SkinDTO> list =
        skins ? skins->GetSkinTypeList(SkinType::Normal) : std::vector<SkinDTO>{};
    std::vector<SkinData> pages;
    // With 14 skins this gives pages of 6, 6 and 2.
    for (auto chunk : LinqExt::Chunks(list, SkinsPerPage))
        pages.push_back(SkinData{std::vector<SkinDTO>(chunk.begin(), chunk.end()), _changeSkinAction});
    if (_scrollView) _scrollView->UpdateData(std::move(pages));
    SetShown(UnlockItemBtn, false);
    SetShown(UnlockSkinBtn, true);
    const auto at = std::find_if(list.begin(), list.end(), [&](const SkinDTO& s) { return s.Id == skin.Id; });
    const int index = at == list.end() ? 0 : static_cast<int>(at - list.begin());
    // Must follow UpdateData, which rebuilds the page dots that SelectCell colours. A skin at
    // index 13 is on page 13 / 6 = 2, the third one.
    if (_scrollView) _scrollView->SelectCell(index / SkinsPerPage);
    ShowGachaBtn();
}

void SkinView::ShowGachaBtn() {
    auto skins = Service::Skin();
    auto player = Service::Player();
    const bool left = skins && skins->GetGachaSkin(SkinType::Normal).has_value();
    SetShown(PurchaseSkinBtn, left);
    SetShown(UnlockSkinBtn, left);
    // Having exactly the price is enough; without a player service the button stays disabled.
    if (left && PurchaseSkinBtn) PurchaseSkinBtn->interactable = player && player->Coin() >= Price();
}

void SkinView::ShowItemGachaBtn() {
    auto skins = Service::Skin();
    SetShown(UnlockItemBtn, skins && skins->GetGachaSkin(SkinType::Item).has_value());
}
