#pragma once
// Draws a windowed frame with OpenGL 3.3, in the Render phase (frameOrder): the 3D scene with the
// world-space canvases placed in it (projected, depth-tested), the overlay canvases in ascending
// sort order as Dear ImGui draw lists, then one ImGui frame whose windows are the screens drawn
// over the game (hooks at ImGuiTextEditing .. ImGuiDebugUi may call ImGui), then screenshots.
//
// State changes and draw calls are kept few: surfaces are instanced per mesh and material (see
// SceneRenderer), canvases batch into a handful of commands per texture. Everything here needs the
// window's GL context to be current.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <imgui.h>

#include "engine/core/FrameHooks.h"
#include "engine/core/Math.h"
#include "engine/ui/events/UiDraw.h"
#include "engine/window/SceneRenderer.h"

namespace engine::window {

// The pointer as ImGui should see it this frame, in window points (SDL's coordinates).
struct ImGuiPointer {
    ImVec2 position{-1.0f, -1.0f};
    bool down = false;
    bool pressedThisFrame = false;  // a press and release between two frames still counts as down
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the shaders and registers the Render-phase hooks. False with one sentence in
    // `error` when a shader does not build.
    bool init(std::string& error);
    void shutdown();

    // The drawable size in pixels and the window size in points (they differ on high-DPI screens).
    void setSizes(IVec2 drawable, IVec2 window);
    // The pointer ImGui reads at the start of its frame (its pressedThisFrame is consumed there).
    void setPointer(ImGuiPointer* pointer) { pointer_ = pointer; }

    // Queues a PNG of this frame (written after the Render phase).
    bool requestCapture(const std::filesystem::path& path);

    // True when a window ImGui drew last frame lies under the point (window points).
    static bool imguiWindowAt(ImVec2 point);

    const SceneRenderer& scene() const { return scene_; }

private:
    void drawScene();
    void drawOverlayCanvases();
    void beginImGui();
    void endImGui();
    void writeCaptures();
    void renderLists(std::vector<ImDrawList*>& lists);

    SceneRenderer scene_;
    std::vector<UiCanvasDraw> canvases_;  // collected once a frame, for the scene and the overlays
    IVec2 drawable_{450, 800};
    IVec2 window_{450, 800};
    ImGuiPointer* pointer_ = nullptr;
    std::vector<HookId> hooks_;
    std::vector<std::unique_ptr<ImDrawList>> lists_;
    std::vector<std::filesystem::path> captures_;
    bool imguiFrameOpen_ = false;
    bool initialised_ = false;
};

}  // namespace engine::window
