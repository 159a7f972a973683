/*
 * Turns master-data texts into numbers, colours and lists, formats values as text, and works out
 * version gates, the next 04:00, ids and the screen scale. Parsing runs through shared helpers:
 * ForEachPart cuts the text, ParseInt reads one part or gives nothing, and the caller decides what
 * a failed part becomes and logs it. Overloads without a time or size fetch the live value and
 * pass it to their twin, which computes from its arguments. No state is kept here between calls.
 */
#include "game/base/util/QFUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "game/base/constants/GlobalParameter.h"
#include "game/base/time/QFTimeUtil.h"

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Gives a view into the caller's text, not a copy, so it is valid only as long as that text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A decimal int with optional surrounding white space and sign, as master texts write them.
std::optional<int> ParseInt(std::string_view s) {
    s = Trim(s);
    // from_chars reads a minus sign but refuses a plus, so the plus is dropped by hand. Without
    // the second check "+-5" would then read as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end check refuses trailing text such as "12a", which from_chars alone would read as 12.
    // A number too large for int, such as 3000000000, comes back as an error in ec.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

void WarnSkipped(std::string_view where, std::string_view part, std::string_view whole) {
    std::string msg(where);
    msg += ": skipped \"";
    msg += part;
    msg += "\" in \"";
    msg += whole;
    msg += '"';
    engine::log::warn(msg);
}

void WarnZero(std::string_view where, std::string_view part, std::string_view whole) {
    std::string msg(where);
    msg += ": \"";
    msg += part;
    msg += "\" in \"";
    msg += whole;
    msg += "\" is not a whole number; counted as 0";
    engine::log::warn(msg);
}

// Calls f once more than there are separators: "1,,2" gives "1", "" and "2", and an empty text
// gives one empty part.
template <typename F>
void ForEachPart(std::string_view text, char sep, F&& f) {
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        f(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};
constexpr std::array<NamedColor, 23> namedColors{{
    {"red", 0xFF0000},       {"cyan", 0x00FFFF},   {"blue", 0x0000FF},    {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF},   {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},  {"grey", 0x808080},
    {"gray", 0x808080},      {"black", 0x000000},  {"orange", 0xFFA500},  {"brown", 0xA52A2A},
    {"maroon", 0x800000},    {"green", 0x008000},  {"olive", 0x808000},   {"navy", 0x000080},
    {"teal", 0x008080},      {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
}};

std::optional<QFUtil::Color> ParseHtmlColor(std::string_view code) {
    if (code.empty()) return std::nullopt;
    // Without a "#" only names are tried, so "FF0000" is refused.
    if (code.front() != '#') {
        for (const auto& n : namedColors) {
            if (EqualsIgnoreCase(n.name, code)) {
                return QFUtil::Color{((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f,
                                     (n.rgb & 0xFF) / 255.0f, 1.0f};
            }
        }
        return std::nullopt;
    }
    std::string_view hex = code.substr(1);
    // Alpha starts at 255, so the forms without an alpha digit come out opaque.
    std::array<int, 4> c{0, 0, 0, 255};
    if (hex.size() == 3 || hex.size() == 4) {
        // Short form: each digit stands for itself twice (#F80 is #FF8800).
        for (size_t i = 0; i < hex.size(); ++i) {
            int d = HexDigit(hex[i]);
            if (d < 0) return std::nullopt;
            // Times 17 doubles the digit: 8 gives 136, which is 0x88, and F gives 255.
            c[i] = d * 17;
        }
    } else if (hex.size() == 6 || hex.size() == 8) {
        for (size_t i = 0; i < hex.size(); i += 2) {
            int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = hi * 16 + lo;
        }
    } else {
        // Any other digit count is refused, a lone "#" included.
        return std::nullopt;
    }
    return QFUtil::Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
}

}  // namespace

QFUtil::Color QFUtil::GetColorFromCode(std::string_view ColorCode) {
    if (auto c = ParseHtmlColor(ColorCode)) return *c;
    std::string msg = "QFUtil.GetColorFromCode: \"";
    msg += ColorCode;
    msg += "\" is not a colour";
    engine::log::warn(msg);
    return Color{0.0f, 0.0f, 0.0f, 1.0f};
}

std::string QFUtil::GetTimeStampUrl(std::string_view Url) {
    return GetTimeStampUrl(Url, QFTimeUtil::GetNow());
}

std::string QFUtil::GetTimeStampUrl(std::string_view Url, int64_t now) {
    std::string out(Url);
    out += Url.find('?') != std::string_view::npos ? "&t=" : "?t=";
    // The longest int64_t takes 20 characters with its sign, so to_chars cannot run out of room
    // and ec needs no check.
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, now);
    (void)ec;
    out.append(buf, end);
    return out;
}

namespace {
// A digit, at least one more character, then a later digit, all on one line.
bool HasVersionShape(std::string_view s) {
    std::optional<size_t> firstDigit;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n') {
            firstDigit.reset();
        } else if (s[i] >= '0' && s[i] <= '9') {
            // "1.2" has digits at 0 and 2 and passes; "12" has them one apart and does not.
            if (firstDigit && i - *firstDigit >= 2) return true;
            if (!firstDigit) firstDigit = i;
        }
    }
    return false;
}
}  // namespace

bool QFUtil::IsUnlockTargetAppVer(std::string_view Target, std::string_view AppVer) {
    if (Target.empty() || Target == "null" || !HasVersionShape(Target)) return true;
    int a1 = 0, a2 = 0, a3 = 0, t1 = 0, t2 = 0, t3 = 0;
    ParseVer(AppVer, a1, a2, a3);
    ParseVer(Target, t1, t2, t3);
    // The first part that differs decides, and as a number: 1.10.0 is above 1.9.0 because 10 > 9,
    // where a text comparison would say otherwise. Equal versions reach the last line and pass.
    if (a1 != t1) return a1 > t1;
    if (a2 != t2) return a2 > t2;
    return a3 >= t3;
}

// The outputs are zeroed first, so they are set even when the result is false. An empty text is
// one empty part, which fails and is logged.
bool QFUtil::ParseVer(std::string_view BaseStr, int& Major, int& Minor, int& Patch) {
    int* outs[3] = {&Major, &Minor, &Patch};
    Major = Minor = Patch = 0;
    bool ok = true;
    size_t index = 0;
    ForEachPart(BaseStr, '.', [&](std::string_view part) {
        // Parts after the third are not parsed at all, so "1.2.3.beta" still gives true with no
        // warning.
        if (index < 3) {
            if (auto v = ParseInt(part)) {
                *outs[index] = *v;
            } else {
                WarnSkipped("QFUtil.ParseVer", part, BaseStr);
                ok = false;
            }
        }
        ++index;
    });
    return ok;
}

// The result has one entry per part, so an empty text gives {0} and a warning, not an empty list.
std::vector<int> QFUtil::CommaToArray(std::string_view CommaStr) {
    std::vector<int> out;
    ForEachPart(CommaStr, ',', [&](std::string_view part) {
        // A part that does not parse keeps its place, as 0: lists are read by position (one
        // entry per runner), so leaving it out would move every later value.
        const std::optional<int> v = ParseInt(part);
        if (!v) WarnZero("QFUtil.CommaToArray", part, CommaStr);
        out.push_back(v.value_or(0));
    });
    return out;
}

// Parts are kept as written: spaces stay, and an empty text gives one empty string.
std::vector<std::string> QFUtil::CommaToArrayStr(std::string_view CommaStr) {
    std::vector<std::string> out;
    ForEachPart(CommaStr, ',', [&](std::string_view part) { out.emplace_back(part); });
    return out;
}

int64_t QFUtil::GetNextDate() {
    return GetNextDate(QFTimeUtil::GetNow());
}

int64_t QFUtil::GetNextDate(int64_t now) {
    using namespace std::chrono;
    QFTimeUtil::DateTime t = QFTimeUtil::GetDateTime(now);
    // floor rounds down for times before 1970 too, where a plain cast to days would round towards
    // zero and land on the following day.
    local_days day = floor<days>(t);
    // At 03:59 the answer is 04:00 the same day; at exactly 04:00 it is already tomorrow's, so the
    // result lies after now and not on it.
    if (QFTimeUtil::Split(t).Hour >= 4) day += days{1};
    return QFTimeUtil::GetUnixTime(day + hours{4});
}

std::string QFUtil::GenerateUserID(int Length) {
    static constexpr std::string_view alphabet = "abcdefghkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTVWXYZ23456789";
    static_assert(alphabet.size() == 53);
    std::string out;
    if (Length <= 0) return out;
    auto& rng = engine::Random::stream("uuid");
    out.reserve(static_cast<size_t>(Length));
    // The upper bound of rangeInt is exclusive, so the index runs from 0 to 52. It must match the
    // alphabet's length, which the static_assert guards.
    for (int i = 0; i < Length; ++i) out += alphabet[static_cast<size_t>(rng.rangeInt(0, 53))];
    return out;
}

std::string QFUtil::CreateUuid() {
    // From the OS, not a seeded stream: every install with the default seed would share an id.
    return engine::Random::osUuidV4();
}

std::string QFUtil::GenerateUUIDv4() {
    std::string id = CreateUuid();
    std::erase(id, '-');
    return id;
}

// Minutes are not folded into hours: 125 gives "02:05" and 3600 gives "60:00".
std::string QFUtil::ConvertSecondToTimeString(int second) {
    auto two = [](std::string& out, int v) {
        if (v < 0) out += '-';
        unsigned m = v < 0 ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
        if (m < 10) out += '0';
        char buf[12];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m);
        (void)ec;
        out.append(buf, end);
    };
    std::string out;
    two(out, second / 60);
    out += ':';
    two(out, second % 60);
    return out;
}

uint8_t QFUtil::ToByte(float f) {
    if (!(f > 0.0f)) return 0;  // NaN too
    // Both bounds are settled before the cast, since converting a float outside the target's range
    // is undefined.
    if (f >= 1.0f) return 255;
    return static_cast<uint8_t>(f * 255.0f);
}

std::string QFUtil::GetRGBHexFromColor(const Color& c) {
    static constexpr std::string_view digits = "0123456789ABCDEF";
    std::string out;
    // Alpha is left out, so a colour read from "#RRGGBBAA" loses it here.
    for (float channel : {c.r, c.g, c.b}) {
        uint8_t b = ToByte(channel);
        out += digits[b >> 4];
        out += digits[b & 0xF];
    }
    return out;
}

std::string QFUtil::SetColor(std::string_view Source, std::string_view Color) {
    std::string out = "<color=";
    out += Color;
    out += '>';
    out += Source;
    out += "</color>";
    return out;
}

std::string QFUtil::GetArrangeTermStr(std::string_view TermStr) {
    // The size is unsigned, so subtracting 3 from a shorter text would wrap round and keep all of
    // it; such a text gives an empty result instead.
    std::string out(TermStr.substr(0, TermStr.size() < 3 ? 0 : TermStr.size() - 3));
    std::replace(out.begin(), out.end(), '-', '/');
    return out;
}

bool QFUtil::IsContainNum(int Num, std::span<const int> Numbers) {
    return std::find(Numbers.begin(), Numbers.end(), Num) != Numbers.end();
}

bool QFUtil::IsContainStr(std::string_view Key, std::span<const std::string> Keys) {
    return std::find(Keys.begin(), Keys.end(), Key) != Keys.end();
}

bool QFUtil::IsContainNumbers(std::span<const int> NumbersA, std::span<const int> NumbersB) {
    // Scans NumbersB once for each element of NumbersA until one matches; if either list is empty
    // the answer is false.
    return std::any_of(NumbersA.begin(), NumbersA.end(), [&](int n) { return IsContainNum(n, NumbersB); });
}

float QFUtil::GetAspectScale() {
    auto size = engine::Screen::size();
    return GetAspectScale(static_cast<float>(size.x), static_cast<float>(size.y));
}

float QFUtil::GetAspectScale(float width, float height) {
    const glm::vec2 ref = GlobalParameter::ScreenSize;
    // Written as negated comparisons so that NaN is turned away too.
    if (!(width > 0.0f) || !(height > 0.0f)) return 0.0f;
    // A 1125 x 2436 screen has aspect 0.462, below 640 / 1136 = 0.563, and gets 1136 * 1125 / 640
    // / 2436, about 0.82. At the reference aspect the formula gives 1, so the scale does not jump
    // there.
    if (width / height <= ref.x / ref.y) return ref.y * width / ref.x / height;
    return 1.0f;
}

bool QFUtil::SafeEquals(float Self, float Obj, float Threshold) {
    // The threshold itself counts as equal, and NaN on either side gives false.
    return std::fabs(Self - Obj) <= Threshold;
}
