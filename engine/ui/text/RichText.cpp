/*
 * Turns UTF-8 markup into a flat list of characters, each holding an index into a table of
 * distinct styles, and converts between UTF-8 and code points. parse() decodes the whole text
 * first, then walks it once: a tag changes the running colour, size, offset, bold or link state,
 * and a displayed character takes the style that this state gives. The value parsers return
 * nullopt for malformed input, and the state then stays as it was.
 */
#include "engine/ui/text/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string o(s);
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : o) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return o;
}

std::string_view unquote(std::string_view v) {
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
    // One pair of matching quotes comes off, and spaces inside it stay. The size check keeps a
    // lone quote from counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> number(std::string_view s) {
    float v = 0;
    // from_chars accepts no leading plus, so "+5" has to lose it first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be consumed, so "12abc" is refused. from_chars also reads "inf" and
    // "nan", which isfinite turns away.
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Orders styles by their exact bits, so equal styles share one entry.
struct StyleKey {
    std::array<uint32_t, 7> bits{};
    int link = -1;
    explicit StyleKey(const TextStyle& s) {
        const float f[] = {s.color.r, s.color.g, s.color.b, s.color.a, s.size, s.voffset};
        // Comparing bits gives a strict order for every float, NaN included, which a map key
        // needs; 0.0 and -0.0 count as different styles.
        for (size_t i = 0; i < 6; ++i) std::memcpy(&bits[i], &f[i], sizeof(float));
        bits[6] = s.bold ? 1 : 0;
        link = s.link;
    }
    bool operator<(const StyleKey& o) const { return std::tie(bits, link) < std::tie(o.bits, o.link); }
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<glm::vec4> parseColor(std::string_view v) {
    v = unquote(v);
    if (!v.empty() && v.front() == '#') {
        v.remove_prefix(1);
        const size_t n = v.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
        const bool shortForm = n <= 4;
        // Alpha starts at 1, so the forms without an alpha digit give an opaque colour.
        float ch[4] = {1, 1, 1, 1};
        const size_t count = shortForm ? n : n / 2;
        for (size_t i = 0; i < count; ++i) {
            int value;
            if (shortForm) {
                const int d = hexDigit(v[i]);
                if (d < 0) return std::nullopt;
                // Multiplying by 17 repeats the digit: 8 becomes 0x88 = 136 and F becomes 255, so
                // #F80 equals #FF8800.
                value = d * 17;
            } else {
                const int hi = hexDigit(v[2 * i]), lo = hexDigit(v[2 * i + 1]);
                if (hi < 0 || lo < 0) return std::nullopt;
                value = hi * 16 + lo;
            }
            ch[i] = value / 255.0f;
        }
        return glm::vec4(ch[0], ch[1], ch[2], ch[3]);
    }
    struct Named {
        const char* name;
        uint32_t rgb;
    };
    static const Named names[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"purple", 0x800080},
        {"grey", 0x808080},  {"gray", 0x808080},   {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
        {"lime", 0x00FF00},  {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
        {"teal", 0x008080},  {"brown", 0xA52A2A},
    };
    const std::string l = lower(v);
    for (const auto& n : names)
        if (l == n.name)
            return glm::vec4(((n.rgb >> 16) & 255) / 255.0f, ((n.rgb >> 8) & 255) / 255.0f,
                             (n.rgb & 255) / 255.0f, 1.0f);
    return std::nullopt;
}

// A length relative to `em` pixels: "N" pixels, "Nem", "N%" (percent of `percentOf`).
std::optional<float> finite(std::optional<float> v) {
    return v && std::isfinite(*v) ? v : std::nullopt;
}

// A NaN or infinite length (written so, or overflowing) drops the tag like any malformed one.
std::optional<float> parseLength(std::string_view v, float em, float percentOf) {
    v = unquote(v);
    // The unit is tested before the number is read, since number() refuses trailing letters. With
    // em = 32, "1.5em" gives 48.
    if (v.size() > 2 && lower(v.substr(v.size() - 2)) == "em") {
        auto n = number(v.substr(0, v.size() - 2));
        return n ? finite(*n * em) : std::nullopt;
    }
    if (v.size() > 1 && v.back() == '%') {
        auto n = number(v.substr(0, v.size() - 1));
        return n ? finite(*n / 100.0f * percentOf) : std::nullopt;
    }
    if (v.size() > 2 && lower(v.substr(v.size() - 2)) == "px") v.remove_suffix(2);
    return finite(number(v));
}

}  // namespace

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    // A code point takes at least one byte, so the byte count is enough room.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length; 0 marks a stray continuation
        // byte or an invalid lead.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // Checking the length here keeps the reads of s[i + k] inside the text when a sequence is
        // cut off at its end.
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed too.
        if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                   cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte. A
            // three-byte sequence cut after two bytes yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(len);
    }
    return out;
}

// Expects a valid code point, as decodeUtf8 produces, and does not check it. U+00E9 becomes C3 A9:
// the top bits 3 go into the lead byte, the low six bits 0x29 into the continuation.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string RichText::plain() const {
    std::string s;
    for (const auto& c : chars) appendUtf8(s, c.codepoint);
    return s;
}

RichText RichText::parse(std::string_view utf8, const TextStyle& base, bool markup) {
    RichText rt;
    const std::u32string text = decodeUtf8(utf8);
    // The first entry of each stack is the base value and pop() never removes it, so back() is
    // valid even after surplus closing tags.
    std::vector<glm::vec4> colors{base.color};
    std::vector<float> sizes{base.size};
    std::vector<float> voffsets{0.0f};
    int bold = base.bold ? 1 : 0;
    int link = -1;

    // The style changes only at tags; between them every character takes the one found last.
    std::map<StyleKey, int> known;
    // Index of the style in force, or -1 when a tag may have changed it and it must be looked up
    // again.
    int current = -1;
    auto currentStyle = [&]() {
        if (current >= 0) return current;
        const TextStyle s{colors.back(), bold > 0, sizes.back(), voffsets.back(), link};
        // The index is the table size before the push below, so it points at the style about to be
        // added. Styles enter the table only when a character uses them.
        auto [it, added] = known.emplace(StyleKey(s), static_cast<int>(rt.styles.size()));
        if (added) rt.styles.push_back(s);
        current = it->second;
        return current;
    };
    auto pop = [](auto& stack) {
        if (stack.size() > 1) stack.pop_back();
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (markup && c == U'<' && i + 1 < text.size()) {
            const char32_t first = text[i + 1];
            const bool tagStart = first == U'/' || (first < 0x80 && std::isalpha(static_cast<int>(first)));
            size_t end = i + 1;
            // The scan stops at another '<', so in "a <b <i>" the first '<' stays text and the
            // second opens the tag. The distance limit bounds the work spent on an unclosed '<'.
            while (end < text.size() && end - i <= 256 && text[end] != U'>' && text[end] != U'<' &&
                   text[end] != U'\n')
                ++end;
            if (tagStart && end < text.size() && text[end] == U'>') {
                std::string tag;
                for (size_t k = i + 1; k < end; ++k) appendUtf8(tag, text[k]);
                const auto eq = tag.find('=');
                const std::string name = lower(unquote(std::string_view(tag).substr(0, eq)));
                // This is a view into `tag`, so whatever outlives this block must be copied, as
                // the link id is.
                const std::string_view value =
                    eq == std::string::npos ? std::string_view() : std::string_view(tag).substr(eq + 1);
                // Reset before the branches, because <br> already asks for the current style.
                current = -1;
                if (name == "color") {
                    if (auto col = parseColor(value)) colors.push_back(*col);
                } else if (name == "/color") {
                    pop(colors);
                } else if (name == "b") {
                    ++bold;
                } else if (name == "/b") {
                    // Bold is a nesting count, and closing tags cannot take it below what the base
                    // style asks for.
                    bold = std::max(base.bold ? 1 : 0, bold - 1);
                } else if (name == "size") {
                    // An em refers to the enclosing size, a percentage to the base size. With base
                    // 32, <size=50%> gives 16; a <size=2em> inside it gives 32, while another
                    // <size=50%> inside it gives 16 again.
                    if (auto px = parseLength(value, sizes.back(), base.size); px && *px > 0)
                        sizes.push_back(*px);
                } else if (name == "/size") {
                    pop(sizes);
                } else if (name == "voffset") {
                    // Both units refer to the current size, so 0.25em at size 32 raises by 8
                    // pixels. A nested offset replaces the outer one instead of adding to it.
                    if (auto px = parseLength(value, sizes.back(), sizes.back())) voffsets.push_back(*px);
                } else if (name == "/voffset") {
                    pop(voffsets);
                } else if (name == "link") {
                    // Each opening tag gets its own entry, even for a repeated id. Links do not
                    // nest: a new one replaces the open one, and </link> leaves none.
                    rt.links.emplace_back(unquote(value));
                    link = static_cast<int>(rt.links.size() - 1);
                } else if (name == "/link") {
                    link = -1;
                } else if (name == "br" || name == "br/") {
                    rt.chars.push_back(StyledChar{U'\n', currentStyle()});
                }
                i = end;  // unknown tags vanish as well
                continue;
            }
        }
        rt.chars.push_back(StyledChar{c, currentStyle()});
    }
    // Text without characters still gets one style, from which the layout takes the height of its
    // single empty line.
    if (rt.styles.empty()) rt.styles.push_back(TextStyle{base.color, base.bold, base.size, 0.0f, -1});
    return rt;
}

}  // namespace engine
