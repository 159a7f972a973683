#pragma once
// Arranges the active children of its object in a row or column before each layout pass. Children
// keep their own sizes (unless the group controls them); with fitContent the group's own rect is
// resized to hold them (a scroll view's content).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LayoutGroup : public Component {
public:
    enum class Align { Start, Center, End };

    float spacing = 0.0f;
    float paddingLeft = 0.0f, paddingRight = 0.0f, paddingTop = 0.0f, paddingBottom = 0.0f;
    // Cross-axis placement of each child.
    Align childAlignment = Align::Start;
    // Stretch children across the cross axis.
    bool controlCrossSize = false;
    bool fitContent = false;

    virtual void arrange() = 0;

protected:
    // Lays children along x (horizontal) or down along y (vertical).
    void arrangeAxis(bool horizontal);
};

class HorizontalLayout : public LayoutGroup {
public:
    void arrange() override { arrangeAxis(true); }
};

class VerticalLayout : public LayoutGroup {
public:
    void arrange() override { arrangeAxis(false); }
};

}  // namespace engine
