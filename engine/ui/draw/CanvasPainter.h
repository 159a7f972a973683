#pragma once
// Paints what a canvas shows (UiDraw::collect) into a Dear ImGui draw list: CPU only, no GL. The
// windowed renderer hands the lists to the GPU; tests read their vertices.
//
// Coordinates: overlay canvases are painted the way ImGui draws, in pixels from the top-left of
// the screen (y down); world-space canvases in their own canvas plane (y up), which the renderer
// places in the scene. Per-item clips (RectMask) become the commands' clip rectangles in the same
// coordinates.
//
// Texture ids: a sprite or raw image carries its engine texture (textureId()); solid fills and
// text use the UI font atlas (fontAtlasId(), whose white pixel gives plain colour). The renderer
// maps both to GL textures. Texture coordinates follow Texture: v = 0 is the bottom row (the atlas,
// ImGui's own, has v = 0 at the top; its glyph coordinates are used as they are).
#include <imgui.h>

namespace engine {

struct UiCanvasDraw;
class Texture;

class CanvasPainter {
public:
    static ImTextureID fontAtlasId();
    static ImTextureID textureId(const Texture* texture) { return const_cast<Texture*>(texture); }

    // Clears `out` and paints the canvas into it. `screenHeight` flips overlay canvases into
    // ImGui's y-down pixels; world-space canvases ignore it.
    static void paint(const UiCanvasDraw& canvas, float screenHeight, ImDrawList& out);
};

}  // namespace engine
