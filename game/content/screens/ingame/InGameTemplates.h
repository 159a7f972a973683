#pragma once
// The templates of the in-game screens, registered at "BuildIn/Prefabs/InGame/<name>" (load them
// through QFResource with the paths below). They carry no screen classes: the scene that
// instantiates them puts its classes on the named parts.
//
//   InGameCanvas       the screen canvas (sort order 10, under the popup canvas) with
//     Hud/StageProgress       the race's progress gauge, hidden: Bg, Gage (a horizontal fill from
//                             the left, empty), StageNum/Text (the stage number)
//     Hud/InGameStageText     the race's stage text, hidden: Band, Text
//     Hud/HomeReturnBtn       the race's return-home button, hidden (Label)
//     HomePanel               LevelText, NameInputField (its Text), StartBtn (Label),
//                             RewardBtn (LoadingImage, ActiveImage hidden, BoostText),
//                             SettingBtn, SkinBtn (NotiIcon, hidden)
//     ClearPanel              hidden: Bg, Title, Roulette (Base, CellParent, BonusRouletteParent,
//                             Arrow), CoinText, RewardBtn (Label), NextBtn (GetCoinText)
//     GameOverPanel           hidden: Bg, Title, AddCoinBtn (MultCoinText, MultText),
//                             SkipLevelBtn (Label), NextBtn (Label)
//   RateCell           one roulette segment: a square as wide as the wheel, standing on its
//                      parent's bottom middle, whose lower half is a half disc with a radial fill
//                      from its left end, and its lit rim "On" (hidden) with the same fill
//   TextMagnification  one multiplier label of the roulette
//
// Every button sits above the bottom banner strip of the 450 x 800 window.
namespace game::content {

class InGameTemplates {
public:
    static constexpr const char* CanvasPath = "Prefabs/InGame/InGameCanvas";
    static constexpr const char* RateCellPath = "Prefabs/InGame/RateCell";
    static constexpr const char* TextMagnificationPath = "Prefabs/InGame/TextMagnification";
    static constexpr int CanvasSortOrder = 10;
    // The wheel's size in reference units; the segments and the labels share it.
    static constexpr float WheelWidth = 560.0f;
    static constexpr float WheelHeight = WheelWidth / 2;

    static void Register();
};

}  // namespace game::content
