#pragma once
// An arithmetic gate on a field (plus, minus, multiply, divide), set up by its field when the
// field's blocks are laid. This stand-in keeps the gate's kind and operand; the gate's hit, its
// label and the block count change are built on top of it.
#include "game/race/item/ItemBase.h"

class GateItem : public ItemBase {
public:
    GateItemType _gateType = GateItemType::Plus;
    int _val = 0;
    float _rate = 0.0f;
    bool _isGotItem = false;

    ItemType GetItemType() const override { return ItemType::Gate; }
    GateItemType GateType() const { return _gateType; }
    int Value() const { return _val; }
    float Rate() const { return _rate; }
    // Plus, Minus and Divided gates only.
    void SetValue(int v) {
        if (_gateType != GateItemType::Multiplied) _val = v;
    }
    // Multiplied gates only.
    void SetRate(float r) {
        if (_gateType == GateItemType::Multiplied) _rate = r;
    }
};
