/*
 * Turns a gate's operand into its label text. Value handles the integer gates, and Rate puts a
 * sign before the text from Decimal. Decimal writes the float out in full, cuts the digits after
 * the seventh significant one, carries any rounding to the left and then rebuilds the whole and
 * fractional parts around the remembered place of the point.
 */
#include "game/race/item/gate/GateLabel.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kSignificantDigits = 7;
constexpr const char* kMinusSign = "<voffset=-0.1em><size=120>-</size></voffset>";

std::string Int(long long v) {
    // Enough for the longest long long, 19 digits and a minus.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

}  // namespace

std::string GateLabel::Value(GateItemType type, int value) {
    // Widened before the sign is dropped, since the absolute value of the lowest int does not fit
    // in an int.
    const std::string magnitude = Int(std::llabs(static_cast<long long>(value)));
    switch (type) {
        case GateItemType::Plus:
            return "+" + magnitude;
        case GateItemType::Minus:
            return kMinusSign + magnitude;
        case GateItemType::Divided:
            return "\xC3\xB7" + magnitude;
        case GateItemType::Multiplied:
            break;
    }
    return {};
}

std::string GateLabel::Rate(float rate) {
    return "\xC3\x97" + Decimal(rate);
}

std::string GateLabel::Decimal(float value) {
    double v = std::fabs(static_cast<double>(value));
    if (!std::isfinite(v)) return "0";
    // The float's exact decimal digits (a float widened to double is exact, and 70 fractional
    // digits hold every float from 2^-46 up), rounded here by hand: to_chars would round halves
    // to even.
    char buf[400];
    // The largest float has 39 whole digits, so with the point and 70 decimals the text takes 110
    // characters at most.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 70);
    if (ec != std::errc()) return "0";
    std::string digits;
    // The count of digits before the decimal point, which digits itself leaves out.
    size_t point = 0;
    for (const char* p = buf; p != end; ++p) {
        if (*p == '.')
            point = digits.size();
        else
            digits.push_back(*p);
    }
    // First significant digit.
    size_t first = 0;
    while (first < digits.size() && digits[first] == '0') ++first;
    if (first == digits.size()) return "0";
    // Counted from the first digit that is not zero, so 0.3333333 keeps seven threes and the
    // leading 0 costs nothing.
    const size_t cut = first + kSignificantDigits;  // digits from here on are dropped
    if (cut < digits.size()) {
        const bool up = digits[cut] >= '5';
        digits.resize(cut);
        if (up) {
            // The float nearest 2.3 is 2.29999995...: the digits kept are 2299999, the next is 9,
            // and the carry through the nines gives 2300000, shown as 2.3.
            size_t i = cut;
            while (i > 0) {
                --i;
                if (digits[i] == '9') {
                    digits[i] = '0';
                    continue;
                }
                ++digits[i];
                break;
            }
            if (i == 0 && digits[0] == '0') {  // 9.999999x -> 10.00000
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
        // Dropped integer digits become zeros.
        while (digits.size() < point) digits.push_back('0');
    }
    // The padding above ensures that digits reaches the point: 123456792 is cut to 1234568 and
    // filled up to 123456800.
    std::string whole = digits.substr(0, point);
    std::string fraction = point < digits.size() ? digits.substr(point) : std::string();
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    const size_t lead = whole.find_first_not_of('0');
    whole = lead == std::string::npos ? "0" : whole.substr(lead);
    return fraction.empty() ? whole : whole + "." + fraction;
}
