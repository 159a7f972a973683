/*
 * Sets up one cube from its index and writes a rate as a label with one decimal. Init picks the
 * material, derives Rate from the index and passes Rate to RateLabel, which depends on its
 * argument alone. RateLabel takes the seven-digit decimal text of the rate and rounds that text by
 * hand, so ties are decided on decimal digits and not on the float's binary value.
 */
#include "game/race/goal/RateCube.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/core/Resources.h"
#include "engine/gfx/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/text/Text.h"
#include "game/base/constants/ParamKey.h"
#include "game/base/constants/ResourcesData.h"
#include "game/race/common/RaceParam.h"

void RateCube::Init(int index) {
    // The double modulo keeps the suffix in 0 to 4 for a negative index too: -1 % 5 is -1, and
    // adding 5 gives 4.
    const std::string path =
        std::string(ResourcesData::RateCubeMaterialPath) + "RateCube" + std::to_string(((index % 5) + 5) % 5);
    if (_renderer)
        if (auto material = engine::Resources::load<engine::Material>(path))
            _renderer->setSharedMaterial(0, material);
    Rate = 1.0f + game::race::RaceParam::Get(ParamKey::normal_goal_rate_interval) * static_cast<float>(index);
    if (_rateText) _rateText->setText(RateLabel(Rate));
}

std::string RateCube::RateLabel(float rate) {
    const std::string times = "\u00D7";
    if (!std::isfinite(rate)) return times + (std::isnan(rate) ? "NaN" : rate < 0 ? "-Infinity" : "Infinity");
    // Seven significant digits, all a float holds: 1 + 0.35 x 7 that came out a hair below 3.45
    // still reads 3.450000 and so rounds up.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(rate), std::chars_format::scientific, 6);
    if (res.ec != std::errc()) return times;
    const std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    // Drops the point: 1.25 is written 1.250000e+00 and becomes 1250000 with exponent 0.
    std::string significand = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = 0;
    // from_chars takes a minus sign but no plus, so a plus is stepped over.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Digits down to the tenths: exponent + 1 before the point, one after.
    const int keep = exponent + 2;
    std::string digits(1, '0');
    bool up = false;
    if (keep <= 0) {
        // With keep at 0 the first digit is the hundredths: 0.05 rounds up to 0.1. Below 0 the
        // rate is under 0.01 and gives 0.0.
        up = keep == 0 && significand[0] >= '5';
    } else {
        // From ten million up, keep exceeds the seven digits, and zeros fill the places down to
        // the tenths.
        significand.resize(std::max(significand.size(), static_cast<size_t>(keep)), '0');
        digits = significand.substr(0, static_cast<size_t>(keep));
        up = static_cast<size_t>(keep) < significand.size() && significand[static_cast<size_t>(keep)] >= '5';
    }
    if (up) {
        // Nines turn to 0 as the carry moves left; when no other digit stops it, a new 1 goes in
        // front. 0.96 keeps the digit 9 and becomes 10, shown as 1.0.
        size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[i - 1];
    }
    if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), '0');
    // A negative rate that rounds to nothing, such as -0.04, shows 0.0 without a minus.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    std::string out = times;
    if (rate < 0.0f && !zero) out += '-';
    out.append(digits, 0, digits.size() - 1);
    out += '.';
    out += digits.back();
    return out;
}
