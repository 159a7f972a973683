#pragma once
// A tab of the skin screen: its image and text take the tab's colours, a tap runs its action.
// Parts: the root's Image and Button, and the "Text" child.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "engine/ui/widgets/Button.h"

class SkinTabButton : public engine::Component {
public:
    engine::Ref<engine::Image> _mainColor;
    engine::Ref<engine::Button> _btn;
    engine::Ref<engine::Text> _text;

    void Init(std::function<void()> onClick, engine::Vec4 mainColor, engine::Vec4 textColor);

protected:
    void awake() override;
};
