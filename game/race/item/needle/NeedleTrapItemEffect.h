#pragma once
// What a needle trap does to a runner. This stand-in does nothing yet: a runner runs through.
#include "game/race/item/ItemsEffectBase.h"

class NeedleTrapItemEffect : public ItemsEffectBase {};
