#pragma once
// One page of the skin list: up to six skins and what a tap on one of them does.
#include <functional>
#include <vector>

#include "game/data/master/character/SkinDTO.h"

struct SkinData {
    std::vector<SkinDTO> SkinList;
    std::function<void(const SkinDTO&)> OnClick;
};
