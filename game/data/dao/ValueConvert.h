#pragma once
// Conversions between the values a row can hold (integer, double, text) and record fields.
// A row read from the database and a row built from a master file hold different forms of the
// same value; both go through these. Never throws; an unusable value gives the fallback.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/sql/DataValue.h"

namespace game {

// Integers pass; doubles round to nearest (ties to even) and clamp; texts parse as an integer,
// else as a decimal number. NULL, blobs and unparsable text give fallback.
int64_t ToInt64(const DataValue& v, int64_t fallback);
int32_t ToInt32(const DataValue& v, int32_t fallback);
double ToDouble(const DataValue& v, double fallback);
// Texts pass; numbers give their shortest round-trip decimal form.
std::string ToText(const DataValue& v, std::string_view fallback);

std::string FormatInt64(int64_t i);

// The value an SQL default literal stands for: '...' is text (quotes removed, '' unescaped),
// otherwise an integer or a decimal number; anything else is kept as text.
DataValue FromSqlLiteral(std::string_view literal);
// Shortest decimal text that reads back as the same value ("0.5", "3", "1e+20").
std::string FormatFloat(float f);
std::string FormatDouble(double d);

}  // namespace game
