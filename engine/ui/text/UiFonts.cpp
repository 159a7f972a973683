#include "engine/ui/text/UiFonts.h"

#include <imgui.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "engine/gfx/Font.h"

namespace engine {
namespace {

// Japanese texts (popup words, durations) take their kana and kanji from IPA Gothic
// (fonts-ipafont-gothic), merged into both faces; DejaVu keeps every glyph it has.
constexpr const char* kJapanese = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// Latin, Greek, Cyrillic, punctuation, currency, arrows, maths, shapes and common symbols.
const ImWchar kRanges[] = {
    0x0020, 0x00FF, 0x0100, 0x017F, 0x0370, 0x03FF, 0x0400, 0x04FF, 0x2000, 0x206F, 0x20A0, 0x20CF, 0x2100,
    0x214F, 0x2190, 0x21FF, 0x2200, 0x22FF, 0x25A0, 0x25FF, 0x2600, 0x26FF, 0x2700, 0x27BF, 0,
};

struct Fonts {
    std::unique_ptr<ImFontAtlas> atlas = std::make_unique<ImFontAtlas>();
    ImFont* regular = nullptr;
    ImFont* bold = nullptr;

    Fonts() {
        ImFontConfig cfg;
        cfg.OversampleH = 2;
        cfg.OversampleV = 1;
        cfg.PixelSnapH = false;
        regular = add(Font::defaultRegular(), cfg);
        bold = add(Font::defaultBold(), cfg);
        if (!regular) {
            log::warn("ui: DejaVu Sans not found; using the built-in font");
            ImFontConfig def;
            def.SizePixels = UiFonts::kBaseSize;
            regular = atlas->AddFontDefault(&def);
        }
        if (!bold) bold = regular;
        std::error_code ec;
        if (std::filesystem::exists(kJapanese, ec)) {
            for (ImFont* f : {regular, bold}) {
                if (f == bold && bold == regular) break;
                ImFontConfig merge;
                merge.MergeMode = true;
                merge.DstFont = f;
                // One sample across: the set is large, and its strokes need no sub-pixel placement.
                merge.OversampleH = 1;
                merge.OversampleV = 1;
                atlas->AddFontFromFileTTF(kJapanese, UiFonts::kBaseSize, &merge,
                                          atlas->GetGlyphRangesJapanese());
            }
        } else {
            log::warn("ui: IPA Gothic not found; Japanese text shows as question marks");
        }
        atlas->Build();
    }

    ImFont* add(const Font& face, const ImFontConfig& cfg) {
        std::error_code ec;
        if (!std::filesystem::exists(face.file, ec)) return nullptr;
        return atlas->AddFontFromFileTTF(face.file.c_str(), UiFonts::kBaseSize, &cfg, kRanges);
    }
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

}  // namespace

ImFontAtlas& UiFonts::atlas() {
    return *fonts().atlas;
}

ImFont* UiFonts::font(bool bold) {
    return bold ? fonts().bold : fonts().regular;
}

const ImFontGlyph* UiFonts::glyph(bool bold, uint32_t cp) {
    ImFont* f = font(bold);
    if (cp > 0xFFFF) return f->FallbackGlyph;
    return f->FindGlyph(static_cast<ImWchar>(cp));
}

}  // namespace engine
