#pragma once
// The speed-up floor button. This stand-in only names its kind.
#include "game/race/item/ItemBase.h"

class SpeedUpItem : public ItemBase {
public:
    ItemType GetItemType() const override { return ItemType::SpeedUp; }
};
