/*
 * Builds the object trees of five privacy popups and registers each builder under its slot path. A
 * builder starts with PopupFrame::Begin, which gives the root, window and popup class, then hangs
 * its own parts on the window and writes the description and close button into the popup's fields.
 * Other parts are reachable by object name alone, so those names must match what the popup classes
 * look up.
 */
#include "game/content/popup/PrivacyTemplates.h"

#include <string>

#include "engine/core/Prefab.h"
#include "game/content/popup/PopupFrame.h"
#include "game/content/ui/PopupAnimations.h"
#include "game/framework/popup/PopupCatalog.h"
#include "game/framework/screen/HyperlinkUI.h"

namespace game::content {

namespace {

using engine::GameObject;
using C = UiKit::Colors;

// Gives both the registry path in Register and the slot passed to PopupFrame::Begin, so a popup's
// name must be spelled the same in both places or its class is looked up under another slot.
std::string slotOf(std::string_view name) {
    return PopupCatalog::PrivacyResourcePathOf(name);
}

// A rich-text description whose links open when tapped.
engine::Ref<engine::Text> linkedText(const PopupFrame& f, engine::Vec2 size, float y) {
    auto text = f.Text("Desc", "", size, y, 24.0f);
    text->alignment = engine::TextAlignment::UpperLeft;
    text->raycastTarget = true;  // taps reach the links
    text->gameObject().addComponent<HyperlinkUI>();
    f.popup->_description = text;
    return text;
}

// The wide button at the bottom that confirms and closes: the base's close button.
void confirmButton(const PopupFrame& f, const char* labelName) {
    // The offset counts from the window's bottom, so the 88 high button covers 28 to 116 above the
    // edge whatever the window height.
    auto parts =
        UiKit::MakeButton(f.Window(), "CloseBtn", "", {300, 88}, {0, f.FromBottom(72)}, C::Yes, labelName);
    f.popup->_closeBtn = parts.button;
}

void buildConsent(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf("PrivacyPolicyConsentPopupAnd"), {580, 600}, "");
    linkedText(f, {510, 300}, 30);
    confirmButton(f, "AcceptBtnText");
}

void buildAgeVerification(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf("AgeVerificationPopup"), {560, 640}, "");
    linkedText(f, {500, 220}, 120);
    UiKit::MakeInputField(f.Window(), "InputField", {260, 80}, {0, -60}, true);
    UiKit::Label(f.Window(), "Warning", "", {500, 60}, {0, -140}, 24.0f, engine::TextAlignment::MiddleCenter,
                 C::Warning)
        ->gameObject()
        .setActive(false);
    confirmButton(f, "CloseBtnText");
}

void buildDoNotSell(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf("DoNotSellPopup"), {560, 660}, "");
    linkedText(f, {500, 280}, 100);
    UiKit::MakeToggle(f.Window(), "Toggle", "", {460, 60}, {0, -110}, "ToggleText");
    confirmButton(f, "CloseBtnText");
}

void buildPrivacySetting(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf("PrivacySettingPopup"), {560, 940}, "Privacy Settings");
    const char* buttons[][2] = {
        {"PrivacyPolicyBtn", "Privacy Policy"},     {"TermsOfUseBtn", "Terms of Use"},
        {"AccountDeleteBtn", "Delete Account"},     {"DoNotSellBtn", "Do Not Sell My Data"},
        {"AgeVerificationBtn", "Age Verification"}, {"ContactUsBtn", "Contact Us"},
    };
    // With a height of 940 the first button is at 470 - 160 = 310 and the sixth at -190. Its lower
    // edge is -230, which leaves room above the user id at -410; another button needs a taller
    // window.
    float y = f.FromTop(160);
    for (const auto& b : buttons) {
        UiKit::MakeButton(f.Window(), b[0], b[1], {420, 80}, {0, y}, C::Link, "Label", 28.0f);
        y -= 100.0f;
    }
    UiKit::Label(f.Window(), "UserId", "", {500, 60}, {0, f.FromBottom(60)}, 22.0f,
                 engine::TextAlignment::MiddleCenter, C::Muted);
    f.CloseButton();
}

void buildAccountDelete(GameObject& root) {
    auto f = PopupFrame::Begin(root, slotOf("AccountDeletePopup"), {560, 700}, "");
    linkedText(f, {500, 240}, 130);
    UiKit::Label(f.Window(), "UserId", "", {500, 80}, {0, -40}, 24.0f, engine::TextAlignment::MiddleCenter,
                 C::Muted);
    // Covers 140 to 220 above the window's bottom, 24 clear of the confirm button's top at 116.
    UiKit::MakeButton(f.Window(), "DataDeletionRequestBtn", "Request data deletion", {420, 80},
                      {0, f.FromBottom(180)}, C::Close, "Label", 28.0f);
    confirmButton(f, "CloseBtnText");
}

// A path that is already taken keeps its builder, so Register can run again.
void add(const std::string& path, engine::Prefab::Builder builder) {
    if (engine::PrefabRegistry::has(path)) return;
    engine::PrefabRegistry::add(path, std::move(builder));
}

}  // namespace

void PrivacyTemplates::Register() {
    PopupAnimations::Register();
    add(slotOf("PrivacyPolicyConsentPopupAnd"), buildConsent);
    add(slotOf("AgeVerificationPopup"), buildAgeVerification);
    add(slotOf("DoNotSellPopup"), buildDoNotSell);
    add(slotOf("PrivacySettingPopup"), buildPrivacySetting);
    add(slotOf("AccountDeletePopup"), buildAccountDelete);
}

}  // namespace game::content
