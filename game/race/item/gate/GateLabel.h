#pragma once
// The texts on a gate: the operation's sign followed by the operand's absolute value. They read
// the same on every device: numbers are written without the locale, and a rate keeps seven
// significant digits with halves rounded away from zero (x1.5, x2, x0.3333333).
#include <string>

#include "game/race/item/ItemType.h"

class GateLabel {
public:
    // "+" for Plus, the lowered, enlarged minus for Minus, "÷" for Divided; "" for Multiplied.
    static std::string Value(GateItemType type, int value);
    // "×" followed by the rate.
    static std::string Rate(float rate);
    // The absolute value of the rate in plain decimal form (no exponent, no trailing zeros).
    static std::string Decimal(float value);
};
