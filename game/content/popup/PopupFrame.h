#pragma once
// The common frame of every popup template: a full-screen root (alpha animated), a dimming
// background "Bg", a centred "Window" with a "Title", the popup animator (states "Show" and
// "Hide", unscaled so popups finish at time scale 0), and the popup class on the root: the
// class registered for the template's slot in TemplateClassRegistry, else the default class.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/content/ui/UiKit.h"
#include "game/framework/popup/BasePopup.h"

namespace game::content {

class PopupFrame {
public:
    enum class DefaultClass { Base, Common };

    engine::Ref<BasePopup> popup;
    engine::Ref<engine::GameObject> window;
    engine::Vec2 windowSize{0, 0};

    static PopupFrame Begin(engine::GameObject& root, std::string_view slot, engine::Vec2 windowSize,
                            std::string title, DefaultClass fallback = DefaultClass::Base);

    engine::Transform& Window() const { return window->transform(); }
    // A y position measured from the window's top (positive downwards) as a centre offset.
    float FromTop(float y) const { return windowSize.y / 2 - y; }
    // A y position measured from the window's bottom (positive upwards).
    float FromBottom(float y) const { return y - windowSize.y / 2; }

    // A text block in the window, centred at `y` from the centre.
    engine::Ref<engine::Text> Text(std::string name, std::string text, engine::Vec2 size, float y,
                                   float fontSize = 28.0f) const;
    // The base's close button at the window's top right, wired as _closeBtn.
    UiKit::ButtonParts CloseButton(std::string labelName = "Label") const;
    // The base's yes and no buttons, wired as _yesBtn / _yesTxt and _noBtn / _noTxt; in the window
    // unless another parent is given.
    UiKit::ButtonParts YesButton(std::string label, engine::Vec2 pos, engine::Vec2 size = {240, 88},
                                 engine::Transform* parent = nullptr) const;
    UiKit::ButtonParts NoButton(std::string label, engine::Vec2 pos, engine::Vec2 size = {240, 88},
                                engine::Transform* parent = nullptr) const;
    // A centred row that lays out its active buttons ("Buttons"), centred at `y`.
    engine::Transform& ButtonRow(float y) const;
    // A preview of a 3D model: "RenderTextureCamera" (the camera's object) and "RawImage".
    engine::Ref<engine::RawImage> Preview(engine::Vec2 size, float y) const;
};

}  // namespace game::content
