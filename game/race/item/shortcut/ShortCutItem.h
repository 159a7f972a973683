#pragma once
// The short-cut floor button beside an entry portal. This stand-in keeps the points the portal
// walk uses.
#include "engine/core/Math.h"
#include "game/race/item/ItemBase.h"

class ShortCutItem : public ItemBase {
public:
    ItemType GetItemType() const override { return ItemType::ShortCut; }

    bool _isGotItem = false;
    bool IsPressedButton = false;
    engine::Vec3 EntryPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 EntryPortalPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 ExitPosition{0.0f, 0.0f, 0.0f};
    engine::Vec3 ExitPortalPosition{0.0f, 0.0f, 0.0f};
};
