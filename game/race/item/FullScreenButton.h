#pragma once
// A screen-covering tap catcher laid over the race while an in-race rewarded ad is pending: a
// tap gives up on the ad and resumes the race. Its template is "Utility/FullScreenButton" of the
// built-in resources.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class FullScreenButton : public engine::Component {
public:
    static constexpr const char* TemplatePath = "Utility/FullScreenButton";

    engine::Ref<engine::Button> button;

    // A new copy of the template (no parent); empty, with a log line, when the template is
    // missing or lacks the component.
    static engine::Ref<FullScreenButton> Create();
    // Every earlier click listener goes; a click then calls onClickButton (when there is one).
    void Initialize(std::function<void()> onClickButton);
    void Discard();
};
