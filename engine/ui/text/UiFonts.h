#pragma once
// The fonts of the UI, packed into one Dear ImGui font atlas built on the CPU (no GL context), in
// both modes: text layout reads glyph metrics from it, so layouts and link rectangles are the same
// headless and windowed. The windowed renderer uploads the atlas texture and may share the atlas
// with its ImGui context (ImGui::CreateContext(&UiFonts::atlas())).
//
// Regular and bold are the faces of Font::defaultRegular() and Font::defaultBold() (DejaVu Sans);
// both take kana and the common kanji from IPA Gothic. When a font file is missing the atlas falls
// back to ImGui's built-in font (or question marks for Japanese), with one warning.
#include <cstdint>

struct ImFont;
struct ImFontAtlas;
struct ImFontGlyph;

namespace engine {

class UiFonts {
public:
    // Glyphs are rasterised at this pixel size and scaled for other sizes.
    static constexpr float kBaseSize = 32.0f;

    static ImFontAtlas& atlas();
    static ImFont* font(bool bold);
    // The glyph drawn for a code point (the font's fallback glyph when it has none).
    static const ImFontGlyph* glyph(bool bold, uint32_t codepoint);
};

}  // namespace engine
