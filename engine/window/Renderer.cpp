/*
 * Runs the window's drawing as hooks of the Render phase, which init() registers and shutdown()
 * removes. The scene hook collects the UI canvases once and hands them to the scene; the overlay
 * hook then reads that same collection, so it has to run later in the frame. That second hook also
 * opens the ImGui frame, which a later hook closes and draws, leaving room in between for other
 * hooks to add ImGui windows. Captures come last and read back the finished back buffer.
 */
#include "engine/window/Renderer.h"

#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <imgui_internal.h>

#include <algorithm>

#include "engine/core/FrameOrder.h"
#include "engine/core/Log.h"
#include "engine/gfx/Texture.h"
#include "engine/input/Input.h"
#include "engine/ui/draw/CanvasPainter.h"
#include "engine/ui/events/UiDraw.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/text/UiFonts.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/window/TextEditing.h"
#include "engine/window/gl/Gl.h"
#include "engine/window/gl/GlResources.h"

namespace engine::window {
Renderer::Renderer() = default;
Renderer::~Renderer() {
    shutdown();
}

bool Renderer::init(std::string& error) {
    GlResources::beginContext();
    if (!scene_.init(error)) return false;
    hooks_.push_back(addFrameHook(Phase::Render, frameOrder::RenderScene, [this] { drawScene(); }));
    hooks_.push_back(addFrameHook(Phase::Render, frameOrder::RenderOverlays, [this] {
        drawOverlayCanvases();
        beginImGui();
    }));
    hooks_.push_back(installTextEditing());
    hooks_.push_back(addFrameHook(Phase::Render, frameOrder::RenderImGui, [this] { endImGui(); }));
    hooks_.push_back(addFrameHook(Phase::Render, frameOrder::Screenshots, [this] { writeCaptures(); }));
    initialised_ = true;
    return true;
}

void Renderer::shutdown() {
    // The hooks capture `this`, so they go before the state they read is torn down.
    for (HookId h : hooks_) removeFrameHook(h);
    hooks_.clear();
    // If shutdown falls between beginImGui() and endImGui(), the open frame is closed here without
    // being drawn.
    if (imguiFrameOpen_) ImGui::EndFrame();
    imguiFrameOpen_ = false;
    lists_.clear();
    captures_.clear();
    canvases_.clear();
    if (initialised_) {
        scene_.shutdown();
        GlResources::endContext();
    }
    initialised_ = false;
}

void Renderer::setSizes(IVec2 drawable, IVec2 window) {
    // At least one pixel a side, so a 0 x 0 window still gives a usable viewport, aspect ratio and
    // capture size.
    drawable_ = glm::max(drawable, IVec2(1));
    window_ = glm::max(window, IVec2(1));
}

bool Renderer::requestCapture(const std::filesystem::path& path) {
    // Before init() there is no hook to empty the queue, so the request is refused rather than
    // kept.
    if (!initialised_) return false;
    captures_.push_back(path);
    return true;
}

bool Renderer::imguiWindowAt(ImVec2 p) {
    ImGuiContext* g = ImGui::GetCurrentContext();
    if (!g) return false;
    for (ImGuiWindow* w : g->Windows) {
        // WasActive tells of the last ImGui frame, so the question can be asked before this
        // frame's windows are submitted.
        if (!w->WasActive || w->Hidden || (w->Flags & ImGuiWindowFlags_NoInputs)) continue;
        if (w->Flags & ImGuiWindowFlags_ChildWindow) continue;  // inside its parent's rect anyway
        if (w->Rect().Contains(p)) return true;
    }
    return false;
}

void Renderer::drawScene() {
    canvases_ = UiDraw::collect();
    scene_.draw(drawable_, canvases_);
}

// Turns the painter's texture ids into GL texture names inside the commands themselves, then draws
// the lists together. Because the ids are overwritten, a list must be repainted before it comes
// here again: a second pass would take a GL name for a Texture pointer.
void Renderer::renderLists(std::vector<ImDrawList*>& lists) {
    if (lists.empty()) return;
    const ImTextureID atlas = CanvasPainter::fontAtlasId();
    const ImTextureID atlasGl = UiFonts::atlas().TexID;
    ImDrawData data;
    data.Valid = true;
    data.CmdLists = lists.data();
    data.CmdListsCount = static_cast<int>(lists.size());
    for (ImDrawList* l : lists) {
        data.TotalVtxCount += l->VtxBuffer.Size;
        data.TotalIdxCount += l->IdxBuffer.Size;
        for (ImDrawCmd& cmd : l->CmdBuffer) {
            if (cmd.TextureId == atlas) {
                cmd.TextureId = atlasGl;
            } else {
                const GLuint tex = GlResources::texture(static_cast<const Texture*>(cmd.TextureId));
                cmd.TextureId = reinterpret_cast<ImTextureID>(
                    static_cast<intptr_t>(tex ? tex : GlResources::whiteTexture()));
            }
        }
    }
    data.DisplayPos = ImVec2(0.0f, 0.0f);
    data.DisplaySize = ImVec2(static_cast<float>(drawable_.x), static_cast<float>(drawable_.y));
    // The canvases are painted in drawable pixels already, so clip rectangles need no high-DPI
    // scaling.
    data.FramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui_ImplOpenGL3_RenderDrawData(&data);
}

void Renderer::drawOverlayCanvases() {
    std::vector<ImDrawList*> lists;
    size_t used = 0;
    for (const auto& c : canvases_) {
        if (c.worldSpace || c.items.empty()) continue;
        // lists_ is a pool that grows to the largest number of overlay canvases met in a frame.
        // The raw pointers gathered below survive its growth, since the vector moves the
        // unique_ptrs and not the draw lists.
        if (used == lists_.size()) lists_.push_back(std::make_unique<ImDrawList>(nullptr));
        ImDrawList& l = *lists_[used++];
        CanvasPainter::paint(c, static_cast<float>(drawable_.y), l);
        if (l.VtxBuffer.Size > 0) lists.push_back(&l);
    }
    renderLists(lists);
}

void Renderer::beginImGui() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGuiIO& io = ImGui::GetIO();
    // The platform backend reads the OS mouse; events pushed into the queue (and touches turned
    // into the mouse) are what the game saw, so ImGui takes the same.
    if (pointer_) {
        // Must come after the SDL backend's NewFrame, whose mouse state it replaces, and before
        // ImGui::NewFrame, which reads it.
        io.MousePos = pointer_->position;
        io.MouseDown[0] = pointer_->down || pointer_->pressedThisFrame;
        // Consumed once, or a short tap would hold the button down in later frames.
        pointer_->pressedThisFrame = false;
    }
    ImGui::NewFrame();
    imguiFrameOpen_ = true;
}

void Renderer::endImGui() {
    if (!imguiFrameOpen_) return;
    imguiFrameOpen_ = false;
    // A debug text box wants the keys as a focused field does; the field sets the flag itself.
    if (!UiSystem::focusedField()) Input::setTextInputFocused(ImGui::GetIO().WantTextInput);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void Renderer::writeCaptures() {
    if (captures_.empty()) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(drawable_.x) * static_cast<size_t>(drawable_.y) * 4);
    // Rows must be tightly packed to fit the buffer: with an alignment of 8, a 451 pixel row of
    // 1804 bytes would be padded to 1808 and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // Bottom row first, as a Texture keeps its rows.
    glReadPixels(0, 0, drawable_.x, drawable_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    Texture frame;
    frame.setPixels(drawable_.x, drawable_.y, std::move(pixels));
    for (const auto& path : captures_) frame.savePng(path);  // a failed write logs its line
    // Cleared whether or not the files were written, so a failed path is not tried again next
    // frame.
    captures_.clear();
}

}  // namespace engine::window
