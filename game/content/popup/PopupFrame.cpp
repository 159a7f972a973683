/*
 * Assembles the shared skeleton of a popup and offers helpers that add common parts to it. Begin
 * has to run first: it sets up the root, settles which popup component is used and creates the
 * window. It returns a small value object holding references to both, and the helpers add children
 * to that window and store the buttons in the popup's fields. They can be const because they
 * change the referenced objects, not the frame itself.
 */
#include "game/content/popup/PopupFrame.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/LayoutGroup.h"
#include "game/content/ui/PopupAnimations.h"
#include "game/framework/popup/CommonPopup.h"
#include "game/framework/popup/TemplateClassRegistry.h"

namespace game::content {

PopupFrame PopupFrame::Begin(engine::GameObject& root, std::string_view slot, engine::Vec2 windowSize,
                             std::string title, DefaultClass fallback) {
    PopupFrame f;
    f.windowSize = windowSize;
    UiKit::RectOf(root).stretchToParent();
    root.addComponent<engine::CanvasGroup>();
    auto animator = root.addComponent<engine::Animator>();
    animator->setUpdateMode(engine::AnimatorUpdateMode::Unscaled);
    animator->setController(
        engine::Resources::load<engine::AnimatorController>(PopupAnimations::PopupControllerPath));

    // The slot's class goes on first, and an empty result simply means that none is set. If the
    // class is not a BasePopup, a warning is logged and the fallback below is added beside it.
    // Either way popup is valid afterwards, which the helpers rely on without checking.
    if (auto c = TemplateClassRegistry::AddTo(slot, root)) {
        f.popup = c.as<BasePopup>();
        if (!f.popup)
            engine::log::warn("popup template " + std::string(slot) +
                              ": the class set for it is not a popup");
    }
    if (!f.popup) {
        if (fallback == DefaultClass::Common)
            f.popup = root.addComponent<CommonPopup>();
        else
            f.popup = root.addComponent<BasePopup>();
    }

    // Created before the window, so the dimming layer is drawn behind it.
    auto bg = UiKit::Fill(root.transform(), "Bg");
    auto bgImg = bg->addComponent<engine::Image>();
    bgImg->color = UiKit::Colors::Dim;

    f.window = UiKit::Panel(root.transform(), "Window", windowSize, {0, 0}, UiKit::Colors::Window, true)
                   ->gameObject()
                   .ref();
    // The title is 140 narrower than the window, 70 on each side. In a window 520 high its centre
    // lies at 260 - 56 = 204.
    f.popup->_baseTitle = UiKit::Label(f.Window(), "Title", std::move(title), {windowSize.x - 140, 70},
                                       {0, f.FromTop(56)}, 38.0f);
    return f;
}

engine::Ref<engine::Text> PopupFrame::Text(std::string name, std::string text, engine::Vec2 size, float y,
                                           float fontSize) const {
    return UiKit::Label(Window(), std::move(name), std::move(text), size, {0, y}, fontSize);
}

UiKit::ButtonParts PopupFrame::CloseButton(std::string labelName) const {
    // Sits in the corner whatever the window's size: for a width of 560 the centre is 280 - 44 =
    // 236, so the 64-wide button ends at 268, 12 inside the edge.
    auto parts = UiKit::MakeButton(Window(), "CloseBtn", "\xC3\x97", {64, 64},
                                   {windowSize.x / 2 - 44, windowSize.y / 2 - 44}, UiKit::Colors::Close,
                                   std::move(labelName), 40.0f);
    popup->_closeBtn = parts.button;
    return parts;
}

UiKit::ButtonParts PopupFrame::YesButton(std::string label, engine::Vec2 pos, engine::Vec2 size,
                                         engine::Transform* parent) const {
    // The position is relative to the chosen parent. A second call would replace the references
    // stored in the popup, so use it once per popup.
    auto parts = UiKit::MakeButton(parent ? *parent : Window(), "YesBtn", std::move(label), size, pos,
                                   UiKit::Colors::Yes, "YesTxt");
    popup->_yesBtn = parts.button;
    popup->_yesTxt = parts.label;
    return parts;
}

UiKit::ButtonParts PopupFrame::NoButton(std::string label, engine::Vec2 pos, engine::Vec2 size,
                                        engine::Transform* parent) const {
    auto parts = UiKit::MakeButton(parent ? *parent : Window(), "NoBtn", std::move(label), size, pos,
                                   UiKit::Colors::No, "NoTxt");
    popup->_noBtn = parts.button;
    popup->_noTxt = parts.label;
    return parts;
}

engine::Transform& PopupFrame::ButtonRow(float y) const {
    // Starts with no width and grows through fitContent: two buttons of 220 with the gap of 32
    // make it 472 wide. Each call makes a new row.
    auto row = UiKit::Node(Window(), "Buttons", {0, 88}, {0, y});
    auto layout = row->addComponent<engine::HorizontalLayout>();
    layout->spacing = 32.0f;
    layout->childAlignment = engine::LayoutGroup::Align::Center;
    layout->fitContent = true;
    return row->transform();
}

engine::Ref<engine::RawImage> PopupFrame::Preview(engine::Vec2 size, float y) const {
    // The camera that films the preview model sits inside the popup; the popup's class gives it
    // its camera and render texture.
    UiKit::Node(Window(), "RenderTextureCamera", {0, 0}, {0, y});
    // Shares its y with the camera node but is a separate object; it stays a plain tinted image
    // until a texture is assigned.
    auto img = UiKit::MakeRawImage(Window(), "RawImage", size, {0, y});
    img->color = {0.86f, 0.9f, 0.96f, 1.0f};
    return img;
}

}  // namespace game::content
