#pragma once
// One segment of the clear panel's bonus roulette: its share of the half circle in percent (the
// shares add up to 100), its coin multiplier, and the objects made for it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/graphics/Image.h"

struct ArrowRateValue {
    float _rate = 0.0f;
    int _magnifyRate = 1;
    engine::Ref<engine::GameObject> _cell;
    engine::Ref<engine::Image> _cellOn;
};
