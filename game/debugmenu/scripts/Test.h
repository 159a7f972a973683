#pragma once
// Splits its spline in its first frame: of the part from 0 to 0.5, the points up to and including
// the middle one become the spline's control points, and the points from the middle one on become
// the control points of a copy of the spline.
#include "engine/core/Component.h"
#include "engine/tween/Path.h"

class Test : public engine::Component {
public:
    engine::tw::Path Spline;
    engine::tw::Path Copy;

protected:
    void start() override;
};
