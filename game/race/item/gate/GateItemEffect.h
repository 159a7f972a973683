#pragma once
// What a gate does to a runner's block count. This stand-in does nothing yet.
#include "game/race/item/ItemsEffectBase.h"

class GateItemEffect : public ItemsEffectBase {};
