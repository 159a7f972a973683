#pragma once
// The skin screen's parts, code-made under "BuildIn/Prefabs/Ui/Skin/<part>" (sizes in units of
// the 640 x 1136 reference canvas). The screen lays them out; the parts only look.
//
//   SkinList         a page (600 x 330): CanvasGroup, the page animator (state "scroll", scrubbed
//                    by the page's place in the viewport: full size in the middle, smaller and
//                    fainter toward the edges) and Cell0..Cell5 in two rows of three; its class
//                    comes from the TemplateClassRegistry slot PagePath
//   SkinCell         a thumbnail cell (150 x 150): the root takes the tap (Image, Button);
//                    OutLine, Inner (the dark tile), Thumb, Select (the equipped mark, hidden) and
//                    Quetion (the question mark, hidden); class from the slot CellPath
//   PageDot          a round page dot (24 x 24), white
//   TabButton        a tab (190 x 64): the root Image and Button, Text, UnderLine
//   UnlockSkinBtn    the rewarded-ad unlock button (250 x 80): VideoIcon and Label "Unlock"
//   PurchaseSkinBtn  the coin purchase button (250 x 80): CoinIcon and a Price holder where the
//                    price label goes
//   CoinText         the price label
//   BackBtn          the back button (150 x 76), "Back"
#include "engine/core/Math.h"

namespace game::content::screens {

class SkinScreenTemplates {
public:
    static constexpr const char* PagePath = "BuildIn/Prefabs/Ui/Skin/SkinList";
    static constexpr const char* CellPath = "BuildIn/Prefabs/Ui/Skin/SkinCell";
    static constexpr const char* DotPath = "BuildIn/Prefabs/Ui/Skin/PageDot";
    static constexpr const char* TabPath = "BuildIn/Prefabs/Ui/Skin/TabButton";
    static constexpr const char* UnlockButtonPath = "BuildIn/Prefabs/Ui/Skin/UnlockSkinBtn";
    static constexpr const char* PurchaseButtonPath = "BuildIn/Prefabs/Ui/Skin/PurchaseSkinBtn";
    static constexpr const char* PriceLabelPath = "BuildIn/Prefabs/Ui/Skin/CoinText";
    static constexpr const char* BackButtonPath = "BuildIn/Prefabs/Ui/Skin/BackBtn";
    static constexpr const char* PageControllerPath = "Animators/SkinList";

    static constexpr int CellsPerPage = 6;
    static constexpr engine::Vec2 PageSize{600.0f, 330.0f};

    static void Register();
};

}  // namespace game::content::screens
