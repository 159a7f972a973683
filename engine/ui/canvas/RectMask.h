#pragma once
// Clips its subtree to its rect: for drawing, and for hit testing (a point outside the mask hits
// nothing below it). Scroll views put one on their viewport.
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
