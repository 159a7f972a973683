/*
 * Builds UI objects in layers: Node creates an object with a size and position, and the other
 * builders add graphics or widgets to it and nest further Panels and Labels as children. Anchor
 * moves a finished object to another point of its parent. The builders mostly return the component
 * they added, so callers can go on adjusting it.
 */
#include "game/content/ui/UiKit.h"

#include "engine/ui/events/UiTestApi.h"

namespace game::content {

// A null object gives an empty reference, and no component is added, unlike the overload below.
engine::Ref<engine::RectTransform> UiKit::RectOf(const engine::Ref<engine::GameObject>& go) {
    return go ? go->getComponent<engine::RectTransform>() : engine::Ref<engine::RectTransform>();
}

// Adds the rect when it is missing, so callers can use the result without a check.
engine::RectTransform& UiKit::RectOf(engine::GameObject& go) {
    auto rt = go.getComponent<engine::RectTransform>();
    if (!rt) rt = go.addComponent<engine::RectTransform>();
    return *rt;
}

engine::Ref<engine::GameObject> UiKit::Node(engine::Transform& parent, std::string name, engine::Vec2 size,
                                            engine::Vec2 pos) {
    auto go = engine::ui::createObject(std::move(name), parent.ref());
    auto& rt = RectOf(*go);
    rt.setSizeDelta(size);
    rt.setAnchoredPosition(pos);
    return go;
}

engine::Ref<engine::GameObject> UiKit::Fill(engine::Transform& parent, std::string name) {
    auto go = engine::ui::createObject(std::move(name), parent.ref());
    RectOf(*go).stretchToParent();
    return go;
}

// Putting both anchors on one point keeps the rect at its own size instead of stretching it. With
// the pivot there too, {0, 0.5} lines up the middle of the object's left edge with the middle of
// the parent's. Call it after Node, whose position it replaces.
void UiKit::Anchor(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 pos) {
    auto& rt = RectOf(go);
    rt.setAnchors(anchor, anchor);
    rt.setPivot(anchor);
    rt.setAnchoredPosition(pos);
}

engine::Ref<engine::Image> UiKit::Panel(engine::Transform& parent, std::string name, engine::Vec2 size,
                                        engine::Vec2 pos, engine::Vec4 color, bool raycast) {
    auto go = Node(parent, std::move(name), size, pos);
    auto img = go->addComponent<engine::Image>();
    img->color = color;
    img->raycastTarget = raycast;
    return img;
}

engine::Ref<engine::Text> UiKit::Label(engine::Transform& parent, std::string name, std::string text,
                                       engine::Vec2 size, engine::Vec2 pos, float fontSize,
                                       engine::TextAlignment align, engine::Vec4 color) {
    auto go = Node(parent, std::move(name), size, pos);
    auto t = go->addComponent<engine::Text>(std::move(text));
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    // Text lets taps through, so a label doesn't take them from the button or toggle row under it.
    t->raycastTarget = false;
    return t;
}

UiKit::ButtonParts UiKit::MakeButton(engine::Transform& parent, std::string name, std::string label,
                                     engine::Vec2 size, engine::Vec2 pos, engine::Vec4 color,
                                     std::string labelName, float fontSize) {
    ButtonParts parts;
    auto go = Node(parent, std::move(name), size, pos);
    parts.image = go->addComponent<engine::Image>();
    parts.image->color = color;
    parts.button = go->addComponent<engine::Button>();
    // The label gets the button's full size, so its centred text sits in the middle of the button.
    // White replaces the default ink colour.
    parts.label = Label(go->transform(), std::move(labelName), std::move(label), size, {0, 0}, fontSize,
                        engine::TextAlignment::MiddleCenter, Colors::White);
    return parts;
}

UiKit::ToggleParts UiKit::MakeToggle(engine::Transform& parent, std::string name, std::string label,
                                     engine::Vec2 size, engine::Vec2 pos, std::string labelName) {
    ToggleParts parts;
    auto go = Node(parent, std::move(name), size, pos);
    auto hit = go->addComponent<engine::Image>();
    hit->color = Colors::Clear;  // the whole row takes the tap
    parts.toggle = go->addComponent<engine::Toggle>();
    // The box is a square as high as the row, placed at the left edge by the Anchor call below.
    const float box = size.y;
    auto boxImg = Panel(go->transform(), "Box", {box, box}, {0, 0}, Colors::No);
    Anchor(boxImg->gameObject(), {0.0f, 0.5f}, {0, 0});
    auto check = Panel(boxImg->transform(), "Checkmark", {box * 0.6f, box * 0.6f}, {0, 0}, Colors::Yes);
    // The toggle's graphic is the check mark, not the box, so the box stays visible in both
    // states. The mark starts out inactive.
    parts.toggle->graphic = check->gameObject().ref();
    check->gameObject().setActive(false);
    // The label takes the width left beside the box, less a 16 unit gap, and is anchored to the
    // right edge. A 300 x 40 row has a 40 wide box and a 244 wide label starting at 56. The row
    // must be wider than its height plus 16.
    parts.label = Label(go->transform(), std::move(labelName), std::move(label), {size.x - box - 16, size.y},
                        {0, 0}, 26.0f, engine::TextAlignment::MiddleLeft);
    Anchor(parts.label->gameObject(), {1.0f, 0.5f}, {0, 0});
    return parts;
}

engine::Ref<engine::InputField> UiKit::MakeInputField(engine::Transform& parent, std::string name,
                                                      engine::Vec2 size, engine::Vec2 pos, bool digitsOnly) {
    auto go = Node(parent, std::move(name), size, pos);
    go->addComponent<engine::Image>()->color = Colors::White;
    auto field = go->addComponent<engine::InputField>();
    field->digitsOnly = digitsOnly;
    // The text child is 24 narrower than the field and centred in it, which leaves 12 units of
    // margin on each side: 176 in a field 200 wide.
    field->textComponent = Label(go->transform(), "Text", "", {size.x - 24, size.y}, {0, 0}, 32.0f);
    return field;
}

// Sets no texture, so the caller assigns one through the returned component. The picture doesn't
// take taps unless raycastTarget is turned back on.
engine::Ref<engine::RawImage> UiKit::MakeRawImage(engine::Transform& parent, std::string name,
                                                  engine::Vec2 size, engine::Vec2 pos) {
    auto go = Node(parent, std::move(name), size, pos);
    auto img = go->addComponent<engine::RawImage>();
    img->raycastTarget = false;
    return img;
}

}  // namespace game::content
