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

std::string numbered(const char* name, int i) {
    char buf[8];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, i);
    (void)ec;
    return std::string(name) + std::string(buf, end);
}

std::string slotOf(Popup type) {
    return PopupCatalog::ResourcePathOf(type);
}

void buildCommon(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::Common), {560, 520}, "Notice",
                               PopupFrame::DefaultClass::Common);
    f.popup->_description = f.Text("Description", "", {500, 250}, 10);
    auto& row = f.ButtonRow(f.FromBottom(72));
    f.NoButton("Cancel", {0, 0}, {220, 88}, &row).button->gameObject().setActive(false);
    f.YesButton("OK", {0, 0}, {220, 88}, &row);
    f.CloseButton().button->gameObject().setActive(false);
}

// Gift and item popups: a preview, a get button and a quiet close button of their own.
void buildPreviewOffer(GameObject& root, Popup type, const char* title) {
    auto f = PopupFrame::Begin(root, slotOf(type), {560, 780}, title);
    f.Preview({380, 380}, 60);
    UiKit::MakeButton(f.Window(), "GetBtn", "Get", {320, 100}, {0, f.FromBottom(170)}, C::Accent);
    UiKit::MakeButton(f.Window(), "CloseBtn", "No thanks", {240, 64}, {0, f.FromBottom(60)}, C::No, "Label",
                      26.0f);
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

void buildBoxCell(engine::Transform& parent, int i, Vec2 pos) {
    auto cell = UiKit::Node(parent, numbered("BoxCell", i), {150, 150}, pos);
    cell->addComponent<engine::Image>()->color = C::Clear;
    cell->addComponent<engine::Button>();
    auto animator = cell->addComponent<engine::Animator>();
    animator->setUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    animator->setController(
        engine::Resources::load<engine::AnimatorController>(PopupAnimations::BoxCellControllerPath));
    cell->addComponent<BaseAnimator>();
    UiKit::Panel(cell->transform(), "Box", {130, 130}, {0, 0}, {0.62f, 0.4f, 0.22f, 1.0f});
    auto coinItem = UiKit::Node(cell->transform(), "CoinItem", {150, 150});
    UiKit::Panel(coinItem->transform(), "CoinIcon", {56, 56}, {0, 22}, C::Coin);
    UiKit::Label(coinItem->transform(), "Coin", "0", {150, 48}, {0, -42}, 30.0f);
    coinItem->setActive(false);
    auto skinItem = UiKit::Node(cell->transform(), "SkinItem", {150, 150});
    UiKit::MakeRawImage(skinItem->transform(), "SkinImage", {140, 140}, {0, 0});
    skinItem->setActive(false);
}

void buildSelectBox(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SelectBoxPopup), {600, 960}, "Treasure Box");
    f.Preview({180, 180}, f.FromTop(200));
    UiKit::Panel(f.Window(), "CoinImage", {120, 120}, {0, f.FromTop(200)}, C::Coin)
        ->gameObject()
        .setActive(false);

    auto grid = UiKit::Node(f.Window(), "BoxCells", {490, 490}, {0, -30});
    for (int i = 0; i < 9; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * 170.0f;
        const float y = static_cast<float>(1 - i / 3) * 170.0f;
        buildBoxCell(grid->transform(), i, {x, y});
    }

    auto keys = UiKit::Node(f.Window(), "KeyCells", {300, 70}, {0, f.FromBottom(200)});
    for (int i = 0; i < 3; ++i) {
        auto cell = UiKit::Panel(keys->transform(), numbered("KeyCell", i), {70, 70},
                                 {static_cast<float>(i - 1) * 100.0f, 0}, C::No);
        UiKit::Panel(cell->transform(), "OnKey", {56, 56}, {0, 0}, C::Coin);
    }

    auto group = UiKit::Node(f.Window(), "BtnGroup", {560, 100}, {0, f.FromBottom(80)});
    group->addComponent<engine::CanvasGroup>()->alpha = 0.0f;
    auto retry = UiKit::Node(group->transform(), "RetryKey", {300, 96}, {-120, 0});
    UiKit::MakeButton(retry->transform(), "RetryKeyBtn", "3 more keys", {300, 96}, {0, 0}, C::Accent, "Label",
                      28.0f);
    UiKit::MakeButton(group->transform(), "CloseBtn", "Close", {200, 96}, {160, 0}, C::No);
    group->setActive(false);
}

void buildConfirmationOfTerms(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::ConfirmationOfTermsPopup), {580, 660}, "Terms of Service");
    f.popup->_description = f.Text("Description", "", {500, 130}, f.FromTop(170), 26.0f);
    UiKit::MakeButton(f.Window(), "TermsOfUseBtn", "Terms of Use", {400, 76}, {0, 30}, C::Link);
    UiKit::MakeButton(f.Window(), "PrivacyPolicyUseBtn", "Privacy Policy", {400, 76}, {0, -66}, C::Link);
    UiKit::MakeToggle(f.Window(), "AgreeAllToggle", "I agree to all of the above", {440, 56},
                      {0, f.FromBottom(180)});
    f.YesButton("Start", {0, f.FromBottom(72)});
}

// A settings switch: the button with an icon image (coloured by the popup) and a label.
void buildSwitch(engine::Transform& window, const std::string& name, const char* label, float y) {
    auto row = UiKit::Node(window, name, {440, 110}, {0, y});
    row->addComponent<engine::Image>()->color = C::Clear;
    row->addComponent<engine::Button>();
    auto icon = UiKit::Panel(row->transform(), name + "Img", {96, 96}, {0, 0}, C::Ink);
    UiKit::Anchor(icon->gameObject(), {0.0f, 0.5f}, {20, 0});
    auto text = UiKit::Label(row->transform(), "Label", label, {300, 96}, {0, 0}, 32.0f,
                             engine::TextAlignment::MiddleLeft);
    UiKit::Anchor(text->gameObject(), {1.0f, 0.5f}, {0, 0});
}

void buildConfig(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::ConfigPopup), {560, 620}, "Settings");
    buildSwitch(f.Window(), "SoundBtn", "Sound", 110);
    buildSwitch(f.Window(), "VibeBtn", "Vibration", -20);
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
    view->gameObject().addComponent<engine::RectMask>();
    auto scroll = view->gameObject().addComponent<engine::ScrollView>();
    auto content = UiKit::Node(view->transform(), "ScrollViewContent", {500, 0});
    UiKit::Anchor(*content, {0.5f, 1.0f}, {0, 0});
    auto layout = content->addComponent<engine::VerticalLayout>();
    layout->spacing = 8.0f;
    layout->paddingTop = 8.0f;
    layout->fitContent = true;
    layout->childAlignment = engine::LayoutGroup::Align::Center;
    scroll->content = UiKit::RectOf(content);
    UiKit::Panel(f.Window(), "DisableImageObject", {500, 300}, {0, -10}, {0.5f, 0.5f, 0.55f, 0.6f}, false);

    UiKit::MakeButton(f.Window(), "DeleteAllMyDataBtn", "Delete all my data", {380, 72},
                      {0, f.FromBottom(190)}, C::Close, "DeleteAllMyDataBtnText", 26.0f);
    f.YesButton("OK", {0, f.FromBottom(76)});
}

void buildPartnerLinkCell(GameObject& root) {
    UiKit::RectOf(root).setSizeDelta({480, 72});
    TemplateClassRegistry::AddTo(CatalogTemplates::PartnerLinkCellPath, root);
    UiKit::MakeButton(root.transform(), "LinkBtn", "", {480, 64}, {0, 0}, C::Link, "BtnText", 26.0f);
    UiKit::Label(root.transform(), "Url", "", {480, 64}, {0, 0}, 20.0f)->gameObject().setActive(false);
}

void buildSessionReward(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SessionRewardPopup), {560, 740}, "Session Bonus");
    UiKit::Panel(f.Window(), "CoinIcon", {48, 48}, {-80, f.FromTop(140)}, C::Coin);
    UiKit::Label(f.Window(), "Coin", "0", {200, 56}, {30, f.FromTop(140)}, 34.0f,
                 engine::TextAlignment::MiddleLeft);
    UiKit::Node(f.Window(), "MoneyEffect", {48, 48}, {-80, f.FromTop(140)});
    UiKit::Label(f.Window(), "ClaimCoin", "0", {400, 110}, {0, 50}, 80.0f,
                 engine::TextAlignment::MiddleCenter, C::Accent);
    UiKit::Label(f.Window(), "Mult", "", {200, 60}, {0, -40}, 40.0f);
    UiKit::MakeButton(f.Window(), "RewardBtn", "Watch ad", {320, 100}, {0, f.FromBottom(175)}, C::Accent);
    UiKit::MakeButton(f.Window(), "ClaimBtn", "Claim", {240, 72}, {0, f.FromBottom(65)}, C::No);
}

void buildSessionRewardExplain(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf(Popup::SessionRewardExplainPopup), {520, 440}, "Session Bonus");
    f.Text("BeforText", "Keep playing! A bonus reward unlocks when the timer runs out.", {460, 180}, 20,
           28.0f);
    f.Text("AftorText", "Your bonus reward is ready. It opens on the home screen.", {460, 180}, 20, 28.0f)
        ->gameObject()
        .setActive(false);
    UiKit::MakeButton(f.Window(), "HideBtn", "OK", {220, 80}, {0, f.FromBottom(62)}, C::Yes);
}

void add(const std::string& path, engine::Prefab::Builder builder) {
    if (path.empty() || engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

void CatalogTemplates::Register() {
    PopupAnimations::Register();
    add(slotOf(Popup::Common), buildCommon);
    add(slotOf(Popup::NormalSkinPopup),
        [](GameObject& r) { buildPreviewOffer(r, Popup::NormalSkinPopup, "New Skin!"); });
    add(slotOf(Popup::SpecialSkinPopup), buildSpecialSkin);
    add(slotOf(Popup::SelectBoxPopup), buildSelectBox);
    add(slotOf(Popup::ItemPopup), [](GameObject& r) { buildPreviewOffer(r, Popup::ItemPopup, "New Item!"); });
    add(slotOf(Popup::ConfirmationOfTermsPopup), buildConfirmationOfTerms);
    add(slotOf(Popup::ConfigPopup), buildConfig);
    add(slotOf(Popup::GDPRConfigPopup), buildGDPRConfig);
    add(slotOf(Popup::SessionRewardPopup), buildSessionReward);
    add(slotOf(Popup::SessionRewardExplainPopup), buildSessionRewardExplain);
    add(PartnerLinkCellPath, buildPartnerLinkCell);
}

}  // namespace game::content
