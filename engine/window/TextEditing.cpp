/*
 * Draws a borderless ImGui text box over the focused InputField and sends each edit back to it. A
 * render hook runs drawField(), which compares the focused field with the one kept in editing() to
 * tell whether an edit is starting, then places the box and runs InputText on the kept buffer.
 * Changes are posted to UiSystem and not applied while drawing.
 */
#include "engine/window/TextEditing.h"

#include <imgui.h>

#include <algorithm>
#include <string>

#include "engine/core/FrameOrder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/events/UiSystem.h"
#include "engine/ui/widgets/InputField.h"

namespace engine::window {
namespace {

struct Editing {
    Ref<InputField> field;
    std::string buffer;
};

Editing& editing() {
    static Editing e;
    return e;
}

// InputText writes straight into the string's storage. When the text outgrows it ImGui calls here;
// resizing may move the storage, so Buf must be given the new address.
int resize(ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
        auto* s = static_cast<std::string*>(data->UserData);
        s->resize(static_cast<size_t>(data->BufTextLen));
        data->Buf = s->data();
    }
    return 0;
}

void drawField() {
    Editing& e = editing();
    Ref<InputField> field = UiSystem::focusedField();
    if (!field || !field->isActiveAndEnabled()) {
        // Forgetting the field makes a later focus on it count as fresh, so its text is loaded
        // again.
        e.field = {};
        return;
    }
    const bool fresh = e.field != field;
    if (fresh) {
        e.field = field;
        e.buffer = field->text();
    }
    auto rt = field->getComponent<RectTransform>();
    if (!rt) return;
    Vec3 corners[4];
    rt->worldCorners(corners);
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    // Screen pixels (bottom-left) to ImGui's window points (top-left).
    const ImGuiIO& io = ImGui::GetIO();
    const float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.0f;
    const float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.0f;
    const float h = io.DisplaySize.y;
    // The y axis flips, so the box's top comes from the field's upper edge: with scale 2, height
    // 800 and y1 = 200 it is 800 - 100 = 700.
    const ImVec2 pos(x0 / sx, h - y1 / sy), size((x1 - x0) / sx, (y1 - y0) / sy);
    ImGui::SetNextWindowPos(pos);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground;
    if (ImGui::Begin("##voltkin-text-edit", nullptr, flags)) {
        // The field's text height decides the font scale, so the edit reads like the field.
        ImGui::SetWindowFontScale(std::clamp(size.y / (ImGui::GetFontSize() * 1.6f), 0.6f, 3.0f));
        ImGui::SetNextItemWidth(size.x);
        if (fresh) ImGui::SetKeyboardFocusHere();
        ImGuiInputTextFlags f = ImGuiInputTextFlags_CallbackResize;
        if (field->digitsOnly) f |= ImGuiInputTextFlags_CharsDecimal;
        if (ImGui::InputText("##text", e.buffer.data(), e.buffer.capacity() + 1, f, resize, &e.buffer)) {
            // The lambda keeps its own copy of the text, as the buffer may change before it runs,
            // and checks the field again at that point.
            UiSystem::post([field, text = e.buffer] {
                if (field) field->setText(text);
            });
        }
    }
    // End() is due even when Begin() returns false, and the pop matches the three pushes above.
    ImGui::End();
    ImGui::PopStyleVar(3);
}

}  // namespace

HookId installTextEditing() {
    return addFrameHook(Phase::Render, frameOrder::ImGuiTextEditing, [] {
        if (ImGui::GetCurrentContext()) drawField();
    });
}

}  // namespace engine::window
