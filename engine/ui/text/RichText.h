#pragma once
// Rich-text markup as UI texts use it:
//   <color=#RRGGBB[AA]> (also #RGB, #RGBA and a few names) ... </color>
//   <b> ... </b>
//   <size=N> pixels, <size=N%> of the text's size, <size=Nem> ... </size>
//   <voffset=Xem> (or pixels) ... </voffset>   positive raises the text
//   <link="id"> ... </link>                      also <link=id>
//   <br>                                         a line break
// Any other tag is removed from the displayed text. A '<' that does not open a tag ("a < b",
// "<3") stays text: a tag starts with a letter or '/' and closes with '>' on the same line.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

struct TextStyle {
    glm::vec4 color{1.0f};
    bool bold = false;
    float size = 32.0f;
    float voffset = 0.0f;  // pixels, up
    int link = -1;         // index into RichText::links
    bool operator==(const TextStyle&) const = default;
};

struct StyledChar {
    char32_t codepoint;
    int style;  // index into RichText::styles
};

struct RichText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;
    std::vector<std::string> links;

    // `markup` false: the text is shown as it stands, tags included.
    static RichText parse(std::string_view utf8, const TextStyle& base, bool markup = true);
    // The displayed characters as UTF-8.
    std::string plain() const;
};

// Malformed UTF-8 decodes to U+FFFD, one per bad byte.
std::u32string decodeUtf8(std::string_view s);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace engine
