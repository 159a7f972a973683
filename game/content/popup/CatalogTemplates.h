#pragma once
// The templates of the popup catalogue, registered at "BuildIn/Prefabs/Popup/<entry>". Every
// one has the PopupFrame parts (root with the popup class, "Bg", "Window", "Title") plus the
// parts below, named after the fields that the popup classes read (FindPart):
//
//   CmnPopup                       Description, YesBtn/YesTxt ("OK"), NoBtn/NoTxt (hidden),
//                                  CloseBtn (hidden); default class CommonPopup
//   NormalSkinPopup                RenderTextureCamera (a camera object), RawImage, GetBtn, CloseBtn
//   SpecialSkinPopup               RenderTextureCamera, RawImage, CoinText, GetCoinBtn, CloseBtn (base)
//   SelectBoxPopup                 RenderTextureCamera (a camera object), RawImage, CoinImage, BoxCell0..8
//   (each with
//                                  a BaseAnimator and the BoxCell animator: Box, CoinItem/Coin,
//                                  SkinItem/SkinImage), KeyCell0..2 (OnKey), BtnGroup (a canvas
//                                  group, hidden) with RetryKey/RetryKeyBtn and CloseBtn
//   ItemPopup                      RenderTextureCamera (a camera object), RawImage, GetBtn, CloseBtn
//   GDPR/ConfirmationOfTermsPopup  Description, TermsOfUseBtn, PrivacyPolicyUseBtn, AgreeAllToggle,
//                                  YesBtn
//   GDPR/ConfigPopup               SoundBtn/SoundBtnImg, VibeBtn/VibeBtnImg, PrivacyPolicyBtn,
//                                  CloseBtn (base)
//   GDPR/GDPRConfigPopup           Description, ShareMyDataToggle, ScrollView/ScrollViewContent,
//                                  DisableImageObject, DeleteAllMyDataBtn/DeleteAllMyDataBtnText,
//                                  YesBtn
//   SessionRewardPopup             Balance/CoinIcon, Coin, ClaimCoin, RewardBtn/Mult, ClaimBtn,
//                                  MoneyEffect (over the window) with its CoinImage (hidden)
//   SessionRewardExplainPopup      BeforText, AftorText (hidden), HideBtn
//
// Also the row template "BuildIn/Prefabs/Popup/GDPR/PartnerLinkCell": LinkBtn/BtnText, Url; its
// class comes from the TemplateClassRegistry slot of that path. And the clear popup at
// ClearPopupPath: CoinIcon, CoinText, RewardBtn/RewardMultText, NextBtn (default class BasePopup).
//
// Templates are not shown by Create: their entry state is "Show", so a popup that is never
// shown still appears.
namespace game::content {

class CatalogTemplates {
public:
    static constexpr const char* PartnerLinkCellPath = "BuildIn/Prefabs/Popup/GDPR/PartnerLinkCell";
    // The clear popup has no catalogue entry; its class comes from the slot of this path.
    static constexpr const char* ClearPopupPath = "BuildIn/Prefabs/Popup/ClearPopup";

    // Registers every catalogue template that is not registered yet.
    static void Register();
};

}  // namespace game::content
