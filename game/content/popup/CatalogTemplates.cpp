/*
 * Builds the catalogue's popups, the partner link cell and the older clear popup in code, and
 * registers a builder for each under a resource path. Each popup builder starts with
 * PopupFrame::Begin and fills the window it gets; positions are offsets inside that window, and
 * FromTop and FromBottom turn a distance from an edge into such an offset. Few parts are stored in
 * fields of the popup class, so the object names given here are what identifies the rest: renaming
 * one means changing the code that looks it up. Texts such as "0" or "" stand until the popup
 * fills them in.
 */
#include "game/content/popup/CatalogTemplates.h"

#include <charconv>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "engine/ui/canvas/RectMask.h"
#include "engine/ui/widgets/ScrollView.h"
#include "game/content/popup/PopupFrame.h"
#include "game/content/ui/PopupAnimations.h"
#include "game/framework/popup/BaseAnimator.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/popup/TemplateClassRegistry.h"

namespace game::content {

namespace {

using engine::GameObject;
using engine::Vec2;
using C = UiKit::Colors;

// Writes the index in decimal after the name: "BoxCell" and 4 give "BoxCell4". The buffer holds
// eight characters, far more than the indexes 0 to 8 passed here need.
std::string numbered(const char* name, int i) {
    char buf[8];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    (void)ec;
    return std::string(name) + std::string(buf, end);
}

// One string does two jobs: Register files the builder under it, and the builder hands the same
// string to PopupFrame::Begin as the slot of the popup's class. Both uses must therefore start
// from the same Popup value.
std::string slotOf(Popup type) {
    return PopupCatalog::ResourcePathOf(type);
}

// The clear popup takes its path from a constant of CatalogTemplates and not from PopupCatalog;
// Register uses the same constant.
std::string ClearPopupSlot() {
    return CatalogTemplates::ClearPopupPath;
}

// Cancel and the close button are built but switched off, so the popup starts as a plain notice
// with OK alone, and code that wants the others has only to activate them. Cancel is created first
// and so comes before OK in the row.
void buildCommon(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::Common), {560, 520}, "Notice",
                               PopupFrame::DefaultClass::Common);
    f.popup->_description = f.Text("Description", "", {500, 250}, 10);
    auto& row = f.ButtonRow(f.FromBottom(72));
    f.NoButton("Cancel", {0, 0}, {220, 88}, &row).button->gameObject().setActive(false);
    f.YesButton("OK", {0, 0}, {220, 88}, &row);
    f.CloseButton().button->gameObject().setActive(false);
}

// The camera that films a popup's preview model: a plain object under the popup's root (outside
// the UI layout), in front of the model and seeing only the "Preview" layer. Its target texture
// comes from the popup class.
void previewCamera(GameObject& root, engine::Vec3 localPosition) {
    auto go = GameObject::create("RenderTextureCamera", root.transform().ref());
    go->transform().setLocalPosition(localPosition);
    auto camera = go->addComponent<engine::Camera>();
    // The narrow angle keeps perspective distortion low but needs distance: the visible height is
    // 2 * distance * tan(15°), about 2.46 units at 4.6 away and 1.82 at 3.4.
    camera->fieldOfView = 30.0f;
    camera->nearClipPlane = 0.01f;
    camera->farClipPlane = 50.0f;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->clearColor = {0.8f, 0.88f, 0.98f, 1.0f};
    // A model has to be put on this layer to be filmed; on another layer the picture shows just
    // the clear colour.
    camera->cullingMask = engine::Layers::bit(engine::Layers::Preview);
}

// Gift and item popups: a large preview, a get button and a quiet close button of their own.
// The gift's preview model stands at (0.1, -1.2, 0) of the popup, the item's at its origin.
void buildPreviewOffer(GameObject& root, Popup type, const char* title, engine::Vec3 cameraAt) {
    // Two popups share this layout, so the type is passed in to give each its own class slot, and
    // the camera position to suit where each one's model stands.
    auto f = PopupFrame::Begin(root, slotOf(type), {560, 800}, title);
    auto frame = UiKit::Panel(f.Window(), "PreviewFrame", {408, 408}, {0, 50}, C::Link);
    // The picture is 396 wide in a frame of 408, which leaves a border of 6 on each side. It has
    // no texture yet; that comes with the camera's target.
    UiKit::MakeRawImage(frame->transform(), "RawImage", {396, 396}, {0, 0});
    previewCamera(root, cameraAt);
    UiKit::MakeButton(f.Window(), "GetBtn", "\xE2\x96\xB6 Get", {360, 104}, {0, f.FromBottom(170)}, C::Accent,
                      "Label", 40.0f);
    UiKit::MakeButton(f.Window(), "CloseBtn", "No thanks", {260, 68}, {0, f.FromBottom(62)}, C::No, "Label",
                      30.0f);
}

void buildSpecialSkin(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SpecialSkinPopup), {560, 780}, "Special Skin");
    f.Preview({380, 380}, 70);
    // Films only the "Preview" layer, where the popup puts the skin's model; it draws once the
    // popup gives it its render texture.
    if (auto camObj = f.window->transform().find("RenderTextureCamera")) {
        auto cam = camObj->gameObject().addComponent<engine::Camera>();
        cam->cullingMask = engine::Layers::bit(engine::Layers::Preview);
        cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
        cam->clearColor = {0.86f, 0.9f, 0.96f, 1.0f};
        cam->fieldOfView = 30.0f;
    }
    UiKit::Panel(f.Window(), "CoinIcon", {44, 44}, {-70, f.FromBottom(220)}, C::Coin);
    UiKit::Label(f.Window(), "CoinText", "0", {160, 56}, {30, f.FromBottom(220)}, 36.0f,
                 engine::TextAlignment::MiddleLeft);
    UiKit::MakeButton(f.Window(), "GetCoinBtn", "Buy", {320, 100}, {0, f.FromBottom(100)}, C::Accent);
    f.CloseButton();
}

// One treasure box: a button with the closed box and two possible contents on top, a coin amount
// or a skin picture. Both contents start inactive, so only the box shows until the popup activates
// the one that was won.
void buildBoxCell(engine::Transform& parent, int i, Vec2 pos) {
    auto cell = UiKit::Node(parent, numbered("BoxCell", i), {140, 140}, pos);
    // The clear image makes the whole 140 by 140 cell react to taps, a little beyond the visible
    // box of 128.
    cell->addComponent<engine::Image>()->color = C::Clear;
    cell->addComponent<engine::Button>();
    auto animator = cell->addComponent<engine::Animator>();
    // Unscaled time keeps the box animations running even when the game's time scale is 0.
    animator->setUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    // The controller is fetched by path while the cell is built, so PopupAnimations::Register must
    // have run before; Register calls it first.
    animator->setController(
        engine::Resources::load<engine::AnimatorController>(PopupAnimations::BoxCellControllerPath));
    cell->addComponent<BaseAnimator>();
    UiKit::Panel(cell->transform(), "Box", {128, 128}, {0, 0}, {0.62f, 0.4f, 0.22f, 1.0f});
    auto coinItem = UiKit::Node(cell->transform(), "CoinItem", {140, 140});
    UiKit::Panel(coinItem->transform(), "CoinIcon", {52, 52}, {0, 22}, C::Coin);
    UiKit::Label(coinItem->transform(), "Coin", "0", {140, 50}, {0, -36}, 36.0f,
                 engine::TextAlignment::MiddleCenter, C::White);
    coinItem->setActive(false);
    auto skinItem = UiKit::Node(cell->transform(), "SkinItem", {140, 140});
    UiKit::MakeRawImage(skinItem->transform(), "SkinImage", {128, 128}, {0, 0});
    skinItem->setActive(false);
}

void buildSelectBox(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SelectBoxPopup), {600, 980}, "Treasure Box");
    // The prize on top: the skin's model (at the popup's origin), or a coin without a skin.
    auto frame = UiKit::Panel(f.Window(), "PreviewFrame", {150, 150}, {0, f.FromTop(175)}, C::Link);
    UiKit::MakeRawImage(frame->transform(), "RawImage", {140, 140}, {0, 0});
    previewCamera(root, {0.0f, 0.35f, -3.4f});
    UiKit::Panel(f.Window(), "CoinImage", {110, 110}, {0, f.FromTop(175)}, C::Coin)
        ->gameObject()
        .setActive(false);

    auto grid = UiKit::Node(f.Window(), "BoxCells", {470, 470}, {0, -10});
    // Fills the grid row by row from the top left. Cell 0 lands at (-160, 160); for cell 5, 5 % 3
    // - 1 = 1 and 1 - 5 / 3 = 0 give (160, 0), the right end of the middle row. Steps of 160 leave
    // gaps of 20 between cells of 140, and the three span 460 of the grid's 470.
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 160.0f;
        const float y = static_cast<float>(1 - i / 3) * 160.0f;
        buildBoxCell(grid->transform(), i, {x, y});
    }

    auto keys = UiKit::Node(f.Window(), "KeyCells", {300, 64}, {0, -290});
    // The cells stand at x -96, 0 and 96. The bright OnKey is a child of its own, so switching it
    // off leaves the grey cell behind as an empty place.
    for (int i = 0; i < 3; ++i) {
        auto cell = UiKit::Panel(keys->transform(), numbered("KeyCell", i), {64, 64},
                                 {static_cast<float>(i - 1) * 96.0f, 0}, C::No);
        UiKit::Panel(cell->transform(), "OnKey", {52, 52}, {0, 0}, C::Coin);
    }

    auto group = UiKit::Node(f.Window(), "BtnGroup", {560, 100}, {0, f.FromBottom(85)});
    // The group starts both transparent and inactive. Activating it is not enough to show it: the
    // alpha must be raised too, which allows the buttons to be faded in.
    group->addComponent<engine::CanvasGroup>()->alpha = 0.0f;
    // The retry button sits in a node of its own, so the offer can be hidden as a whole while
    // Close stays.
    auto retry = UiKit::Node(group->transform(), "RetryKey", {300, 96}, {-120, 0});
    UiKit::MakeButton(retry->transform(), "RetryKeyBtn", "\xE2\x96\xB6 3 more keys", {300, 96}, {0, 0},
                      C::Accent, "Label", 30.0f);
    UiKit::MakeButton(group->transform(), "CloseBtn", "Close", {200, 96}, {160, 0}, C::No);
    group->setActive(false);
}

// No close button is added here, so Start is the one way out that this builder offers. The
// description is left empty for the popup to fill, while the links and the toggle carry fixed
// texts.
void buildConfirmationOfTerms(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::ConfirmationOfTermsPopup), {580, 660}, "Terms of Service");
    f.popup->_description = f.Text("Description", "", {500, 130}, f.FromTop(170), 26.0f);
    UiKit::MakeButton(f.Window(), "TermsOfUseBtn", "Terms of Use", {400, 76}, {0, 30}, C::Link);
    UiKit::MakeButton(f.Window(), "PrivacyPolicyUseBtn", "Privacy Policy", {400, 76}, {0, -66}, C::Link);
    UiKit::MakeToggle(f.Window(), "AgreeAllToggle", "I agree to all of the above", {440, 56},
                      {0, f.FromBottom(180)});
    f.YesButton("Start", {0, f.FromBottom(72)});
}

// A settings switch: the button with an icon image (coloured by the popup: black on, grey off)
// carrying a white symbol, the label, and a state word the popup keeps in step.
void buildSwitch(engine::Transform& window, const std::string& name, const char* label, const char* symbol,
                 float y) {
    // The part names are derived from the row's name: "SoundBtn" gives "SoundBtnImg" and
    // "SoundBtnState". This lets two switches share one window without a clash, though "Label" and
    // "Symbol" repeat and can only be told apart by their row.
    auto row = UiKit::Node(window, name, {440, 110}, {0, y});
    // The clear image makes the full width of the row tappable, not just the icon.
    row->addComponent<engine::Image>()->color = C::Clear;
    row->addComponent<engine::Button>();
    auto icon = UiKit::Panel(row->transform(), name + "Img", {96, 96}, {0, 0}, C::Ink);
    UiKit::Anchor(icon->gameObject(), {0.0f, 0.5f}, {20, 0});
    UiKit::Label(icon->transform(), "Symbol", symbol, {96, 96}, {0, 0}, 56.0f,
                 engine::TextAlignment::MiddleCenter, C::White);
    auto text = UiKit::Label(row->transform(), "Label", label, {210, 96}, {0, 0}, 32.0f,
                             engine::TextAlignment::MiddleLeft);
    UiKit::Anchor(text->gameObject(), {0.0f, 0.5f}, {136, 0});
    auto state = UiKit::Label(row->transform(), name + "State", "", {100, 96}, {0, 0}, 32.0f,
                              engine::TextAlignment::MiddleRight);
    state->bold = true;
    UiKit::Anchor(state->gameObject(), {1.0f, 0.5f}, {0, 0});
}

void buildConfig(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::ConfigPopup), {560, 620}, "Settings");
    // The rows are 110 high and their centres 130 apart, which leaves 20 between them.
    buildSwitch(f.Window(), "SoundBtn", "Sound", "\xE2\x99\xAA", 110);
    buildSwitch(f.Window(), "VibeBtn", "Vibration", "\xE2\x89\x8B", -20);
    UiKit::MakeButton(f.Window(), "PrivacyPolicyBtn", "Privacy Settings", {380, 80}, {0, f.FromBottom(80)},
                      C::Link);
    f.CloseButton();
}

void buildGDPRConfig(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::GDPRConfigPopup), {580, 900}, "Data Sharing");
    f.popup->_description =
        f.Text("Description",
               "We and our partners use data from this device to show ads and improve the "
               "game. You can change this choice at any time.",
               {510, 150}, f.FromTop(170), 24.0f);
    UiKit::MakeToggle(f.Window(), "ShareMyDataToggle", "Share my data with partners", {460, 56},
                      {0, f.FromTop(280)});

    auto view =
        UiKit::Panel(f.Window(), "ScrollView", {500, 300}, {0, -10}, {0.92f, 0.93f, 0.96f, 1.0f}, true);
    // The mask cuts off the cells that reach beyond the view; without it a long list would be
    // drawn over the texts and buttons around it.
    view->gameObject().addComponent<engine::RectMask>();
    auto scroll = view->gameObject().addComponent<engine::ScrollView>();
    // The content starts with no height and grows with its cells through fitContent; being
    // anchored at the top, it grows downwards. With cells of 72, as buildPartnerLinkCell makes
    // them, three need 8 + 3 * 72 + 2 * 8 = 240 and fit the view of 300, while four need 320 and
    // have to be scrolled.
    auto content = UiKit::Node(view->transform(), "ScrollViewContent", {500, 0});
    UiKit::Anchor(*content, {0.5f, 1.0f}, {0, 0});
    auto layout = content->addComponent<engine::VerticalLayout>();
    layout->spacing = 8.0f;
    layout->paddingTop = 8.0f;
    layout->fitContent = true;
    layout->childAlignment = engine::LayoutGroup::Align::Center;
    scroll->content = UiKit::RectOf(content);
    // Has the size and place of the list and is created after it, so while it is active it lies
    // over the list as a grey veil.
    UiKit::Panel(f.Window(), "DisableImageObject", {500, 300}, {0, -10}, {0.5f, 0.5f, 0.55f, 0.6f}, false);

    UiKit::MakeButton(f.Window(), "DeleteAllMyDataBtn", "Delete all my data", {380, 72},
                      {0, f.FromBottom(190)}, C::Close, "DeleteAllMyDataBtnText", 26.0f);
    f.YesButton("OK", {0, f.FromBottom(76)});
}

// A list row and not a popup, so it has no PopupFrame, and its class is added straight from the
// registry. The button is 64 high in a row of 72, which leaves 4 free above and below.
void buildPartnerLinkCell(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({480, 72});
    TemplateClassRegistry::AddTo(CatalogTemplates::PartnerLinkCellPath, root);
    UiKit::MakeButton(root.transform(), "LinkBtn", "", {480, 64}, {0, 0}, C::Link, "BtnText", 26.0f);
    // Switched off, so this text is not drawn; the wording the player sees is the button's own
    // BtnText.
    UiKit::Label(root.transform(), "Url", "", {480, 64}, {0, 0}, 20.0f)->gameObject().setActive(false);
}

// A multiplier on a red badge over a button's top-right corner: white on red reads over the
// button and the window alike.
void MultBadge(engine::Transform& button, const std::string& labelName, engine::Vec2 pos) {
    // The position counts from the button's centre. For the session reward's button of 380 by 112
    // the corner is at (190, 56); a badge centred at (160, 56) reaches x 212, so it sticks out 22
    // to the right and half its height above. The text starts empty, but the red badge is visible
    // from the start.
    auto badge = UiKit::Panel(button, labelName + "Badge", {104, 56}, pos, C::Close);
    UiKit::Label(badge->transform(), labelName, "", {104, 56}, {0, 0}, 38.0f,
                 engine::TextAlignment::MiddleCenter, C::White)
        ->bold = true;
}

void buildSessionReward(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SessionRewardPopup), {560, 760}, "Session Bonus");
    // The balance, where the coin burst lands.
    auto balance = UiKit::Panel(f.Window(), "Balance", {280, 72}, {0, f.FromTop(140)}, C::Ink);
    UiKit::Panel(balance->transform(), "CoinIcon", {52, 52}, {-100, 0}, C::Coin);
    UiKit::Label(balance->transform(), "Coin", "0", {190, 64}, {30, 0}, 40.0f,
                 engine::TextAlignment::MiddleLeft, C::White);
    // The prize's icon has a name of its own, which leaves "CoinIcon" to the balance alone in this
    // popup, so the burst's landing place is unambiguous.
    UiKit::Panel(f.Window(), "ClaimIcon", {96, 96}, {-150, 40}, C::Coin);
    UiKit::Label(f.Window(), "ClaimCoin", "0", {300, 120}, {40, 40}, 96.0f,
                 engine::TextAlignment::MiddleCenter, C::Accent);
    auto ad = UiKit::MakeButton(f.Window(), "RewardBtn", "\xE2\x96\xB6 Watch ad", {380, 112},
                                {0, f.FromBottom(180)}, C::Accent, "Label", 36.0f);
    MultBadge(ad.button->transform(), "Mult", {160, 56});
    UiKit::MakeButton(f.Window(), "ClaimBtn", "Claim", {260, 76}, {0, f.FromBottom(66)}, C::No, "Label",
                      32.0f);
    // Over everything in the window: the copies of CoinImage fly from ClaimCoin to CoinIcon.
    auto effect = UiKit::Fill(f.Window(), "MoneyEffect");
    // Inactive because it serves as the pattern for the copies and is not itself a coin to be
    // seen.
    UiKit::Panel(effect->transform(), "CoinImage", {40, 40}, {0, 0}, C::Coin)->gameObject().setActive(false);
}

// The two texts share one place and size, so only one may be active at a time. The popup starts
// with the one for a running timer; showing the other means switching both.
void buildSessionRewardExplain(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SessionRewardExplainPopup), {540, 480}, "Session Bonus");
    f.Text("BeforText", "Keep playing! A bonus reward unlocks when the timer runs out.", {480, 200}, 20,
           34.0f);
    f.Text("AftorText", "Your bonus reward is ready. It opens on the home screen.", {480, 200}, 20, 34.0f)
        ->gameObject()
        .setActive(false);
    UiKit::MakeButton(f.Window(), "HideBtn", "OK", {240, 88}, {0, f.FromBottom(66)}, C::Yes, "Label", 36.0f);
}

// The older clear popup: the stage's coins, a rewarded multiplier and Next.
void buildClearPopup(GameObject& root) {
    // The slot comes from ClearPopupSlot and must match the path that Register uses for this
    // builder.
    auto f = PopupFrame::Begin(root, ClearPopupSlot(), {560, 700}, "Stage Clear!");
    UiKit::Panel(f.Window(), "CoinIcon", {96, 96}, {-150, 90}, C::Coin);
    UiKit::Label(f.Window(), "CoinText", "+0", {300, 120}, {40, 90}, 96.0f,
                 engine::TextAlignment::MiddleCenter, C::Accent);
    auto reward = UiKit::MakeButton(f.Window(), "RewardBtn", "\xE2\x96\xB6 Bonus", {360, 108}, {0, -70},
                                    C::Accent, "Label", 38.0f);
    MultBadge(reward.button->transform(), "RewardMultText", {150, 54});
    UiKit::MakeButton(f.Window(), "NextBtn", "Next", {280, 88}, {0, f.FromBottom(70)}, C::Yes, "Label",
                      36.0f);
}

// An empty path is skipped, so a popup type for which the catalogue gives no path is left out
// quietly and does not end up as an entry without a name. A builder registered earlier for the
// path is kept.
void add(const std::string& path, engine::Prefab::Builder builder) {
    if (path.empty() || engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

void CatalogTemplates::Register() {
    // Comes first because the boxes of the treasure popup load their animator controller by path.
    // Calling it here as well lets the catalogue be registered by itself.
    PopupAnimations::Register();
    add(slotOf(Popup::Common), buildCommon);
    // The lambda supplies what a builder's single argument cannot: type, title and camera
    // position. At 4.6 away the camera sees 1.23 up and down from y -0.45, so -1.68 to 0.78. For a
    // model standing at -1.2 that is from 0.48 below its origin to 1.98 above it.
    add(slotOf(Popup::NormalSkinPopup), [](GameObject& r) {
        buildPreviewOffer(r, Popup::NormalSkinPopup, "New Skin!", {0.1f, -0.45f, -4.6f});
    });
    add(slotOf(Popup::SpecialSkinPopup), buildSpecialSkin);
    add(slotOf(Popup::SelectBoxPopup), buildSelectBox);
    // The item stands at the popup's origin and is filmed from closer: 0.91 up and down from 0.35
    // shows y from -0.56 to 1.26.
    add(slotOf(Popup::ItemPopup), [](GameObject& r) {
        buildPreviewOffer(r, Popup::ItemPopup, "New Item!", {0.0f, 0.35f, -3.4f});
    });
    add(slotOf(Popup::ConfirmationOfTermsPopup), buildConfirmationOfTerms);
    add(slotOf(Popup::ConfigPopup), buildConfig);
    add(slotOf(Popup::GDPRConfigPopup), buildGDPRConfig);
    add(slotOf(Popup::SessionRewardPopup), buildSessionReward);
    add(slotOf(Popup::SessionRewardExplainPopup), buildSessionRewardExplain);
    add(PartnerLinkCellPath, buildPartnerLinkCell);
    add(ClearPopupPath, buildClearPopup);
}

}  // namespace game::content
