#pragma once
// The skin screen's view: the paged list of normal skins with its page dots, the three tabs (only
// the normal one is live), the unlock (rewarded ad) and purchase (coin price) buttons with the
// price label, and the back button. The scene sets the fields.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "game/data/master/character/SkinDTO.h"
#include "game/screens/skin/SkinScrollView.h"
#include "game/screens/skin/SkinTabButton.h"

class SkinView : public engine::Component {
public:
    static constexpr int SkinsPerPage = 6;

    engine::Ref<SkinScrollView> _scrollView;
    engine::Ref<engine::GameObject> _scrollPanel;
    engine::Ref<SkinTabButton> _normalTabBtn;
    engine::Ref<SkinTabButton> _specialTabBtn;
    engine::Ref<SkinTabButton> _itemTabBtn;
    engine::Ref<engine::Button> UnlockSkinBtn;
    engine::Ref<engine::Button> PurchaseSkinBtn;
    engine::Ref<engine::Button> UnlockItemBtn;
    engine::Ref<engine::Button> BackBtn;
    engine::Ref<engine::Text> CoinText;
    engine::Ref<engine::GameObject> _normalUnderOutLine;
    engine::Ref<engine::GameObject> _specialUnderOutLine;
    engine::Ref<engine::GameObject> _itemUnderOutLine;
    std::function<void(const SkinDTO&)> _changeSkinAction;

    // The unlock price: "get_skin_coin" cut to a whole number.
    static int Price();
    engine::Vec4 NormalTabColor() const;
    engine::Vec4 NormalTextColor() const;
    // Read, though no tab uses them.
    engine::Vec4 SpecialTabColor() const;
    engine::Vec4 ItemTabColor() const;

    void Init(const SkinDTO& skin, std::function<void(const SkinDTO&)> changeSkinAction);
    // Lists every normal skin in pages of six and shows the page of `skin` (the first page for a
    // skin not in the list).
    void UpdateNormalSkinView(const SkinDTO& skin);
    void UpdateSpecialSkinView() {}
    void UpdateItemView() {}
    // Both unlock buttons while a normal skin is left to unlock, the purchase one interactable
    // when the player has the price; neither once every normal skin is owned.
    void ShowGachaBtn();
    void ShowItemGachaBtn();
};
