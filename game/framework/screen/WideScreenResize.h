#pragma once
// On screens relatively wider than the 640 x 1136 reference (height / width below
// WideScreenJudgeRate), the canvas scaler on this object switches to matching the height, so
// the layout keeps its full height on tablets.
#include "engine/core/Component.h"
#include "game/base/constants/GlobalParameter.h"

class WideScreenResize : public engine::Component {
public:
    float WideScreenJudgeRate = GlobalParameter::ScreenSize.y / GlobalParameter::ScreenSize.x;

protected:
    void awake() override;
};
