#pragma once
// Small builders for the code-made UI templates. Positions and sizes are in the units of the
// 640 x 1136 reference canvas; `pos` is the anchored position from the parent's centre unless
// an anchor is given.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/RawImage.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Toggle.h"

namespace game::content {

class UiKit {
public:
    struct Colors {
        static constexpr engine::Vec4 Window{0.97f, 0.97f, 0.98f, 1.0f};
        static constexpr engine::Vec4 Dim{0.0f, 0.0f, 0.0f, 0.55f};
        static constexpr engine::Vec4 Ink{0.13f, 0.14f, 0.2f, 1.0f};
        static constexpr engine::Vec4 Muted{0.42f, 0.44f, 0.5f, 1.0f};
        static constexpr engine::Vec4 White{1.0f, 1.0f, 1.0f, 1.0f};
        static constexpr engine::Vec4 Clear{0.0f, 0.0f, 0.0f, 0.0f};
        static constexpr engine::Vec4 Yes{0.2f, 0.68f, 0.36f, 1.0f};
        static constexpr engine::Vec4 No{0.55f, 0.57f, 0.63f, 1.0f};
        static constexpr engine::Vec4 Accent{0.98f, 0.62f, 0.12f, 1.0f};
        static constexpr engine::Vec4 Link{0.16f, 0.42f, 0.86f, 1.0f};
        static constexpr engine::Vec4 Close{0.86f, 0.3f, 0.3f, 1.0f};
        static constexpr engine::Vec4 Coin{1.0f, 0.8f, 0.15f, 1.0f};
        static constexpr engine::Vec4 Warning{0.85f, 0.18f, 0.18f, 1.0f};
    };

    struct ButtonParts {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> label;
    };
    struct ToggleParts {
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Text> label;
    };

    // The rect of an object made by these builders.
    static engine::Ref<engine::RectTransform> RectOf(const engine::Ref<engine::GameObject>& go);
    static engine::RectTransform& RectOf(engine::GameObject& go);

    // An empty UI object centred at `pos` with `size`.
    static engine::Ref<engine::GameObject> Node(engine::Transform& parent, std::string name,
                                                engine::Vec2 size, engine::Vec2 pos = {0, 0});
    // An empty UI object that fills its parent.
    static engine::Ref<engine::GameObject> Fill(engine::Transform& parent, std::string name);
    // Anchors and pivot at the same point of the parent (0..1), offset by `pos`.
    static void Anchor(engine::GameObject& go, engine::Vec2 anchor, engine::Vec2 pos);

    static engine::Ref<engine::Image> Panel(engine::Transform& parent, std::string name, engine::Vec2 size,
                                            engine::Vec2 pos, engine::Vec4 color, bool raycast = false);
    static engine::Ref<engine::Text> Label(engine::Transform& parent, std::string name, std::string text,
                                           engine::Vec2 size, engine::Vec2 pos, float fontSize = 30.0f,
                                           engine::TextAlignment align = engine::TextAlignment::MiddleCenter,
                                           engine::Vec4 color = Colors::Ink);
    // A coloured button with a centred label; the label object is named `labelName`.
    static ButtonParts MakeButton(engine::Transform& parent, std::string name, std::string label,
                                  engine::Vec2 size, engine::Vec2 pos, engine::Vec4 color = Colors::Yes,
                                  std::string labelName = "Label", float fontSize = 30.0f);
    // A toggle: a box with a check mark on the left and a label on the right.
    static ToggleParts MakeToggle(engine::Transform& parent, std::string name, std::string label,
                                  engine::Vec2 size, engine::Vec2 pos, std::string labelName = "Label");
    // A one-line text field with its own text child.
    static engine::Ref<engine::InputField> MakeInputField(engine::Transform& parent, std::string name,
                                                          engine::Vec2 size, engine::Vec2 pos,
                                                          bool digitsOnly);
    static engine::Ref<engine::RawImage> MakeRawImage(engine::Transform& parent, std::string name,
                                                      engine::Vec2 size, engine::Vec2 pos);
};

}  // namespace game::content
