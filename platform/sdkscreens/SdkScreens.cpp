/*
 * Draws the simulated SDK screens each frame from the state of the ads and review sims, and passes
 * clicks back to them. install registers drawAll as a Render hook; drawAll empties the shared
 * button map, then calls one function per kind of screen, each of which returns or draws nothing
 * when its sim has nothing to show. Buttons made through button() leave their rectangle in that
 * map, where buttonRect finds it until the next drawAll. The screens keep no state of their own,
 * so a click shows its effect when the sim's state is read again.
 */
#include "platform/sdkscreens/SdkScreens.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/FrameHooks.h"
#include "engine/core/FrameOrder.h"
#include "engine/core/Math.h"
#include "platform/sdk/Sdk.h"
#include "platform/sdk/ads/Ads.h"
#include "platform/sdk/review/Review.h"

namespace platform::sdkscreens {
namespace {

using sdk::AdFormat;
using sdk::AdViewPosition;

// Fixed windows: the code sets place and size every frame, so the player cannot move them, ImGui
// does not save them, and they take no focus when they appear.
constexpr ImGuiWindowFlags kFixed = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;

const ImVec4 kAdBack{0.10f, 0.10f, 0.13f, 1.0f};
const ImVec4 kAdStripe{0.98f, 0.78f, 0.18f, 1.0f};
const ImVec4 kViewBack{0.85f, 0.93f, 1.0f, 1.0f};
const ImVec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};

// Where each screen's buttons were drawn last frame, in screen pixels (bottom-left origin).
std::map<std::string, engine::Rect, std::less<>>& buttons() {
    // The transparent comparator std::less<> lets buttonRect search with a string_view without
    // building a string.
    static std::map<std::string, engine::Rect, std::less<>> b;
    return b;
}

// An ImGui button that also records where it is.
bool button(const char* label, std::string_view id, ImVec2 size) {
    // The rectangle has to be read right after the button, since ImGui reports the last item
    // submitted. It is recorded for a disabled button too, so finding a rectangle does not mean
    // that the button can be clicked.
    const bool clicked = ImGui::Button(label, size);
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    const ImGuiIO& io = ImGui::GetIO();
    const float sx = io.DisplayFramebufferScale.x, sy = io.DisplayFramebufferScale.y;
    // ImGui measures in points from the top left, the map in pixels from the bottom left, so y
    // flips around the framebuffer height. On an 800x600 window at scale 2, the ad's close button
    // spans (676, 28) to (772, 68) and is stored as x 1352, y 1200 - 136 = 1064, width 192, height
    // 80.
    const float h = io.DisplaySize.y * sy;
    buttons()[std::string(id)] = engine::Rect{a.x * sx, h - b.y * sy, (b.x - a.x) * sx, (b.y - a.y) * sy};
    return clicked;
}

const char* formatName(AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
        case AdFormat::AppOpen:
            return "App open";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::MRec:
            return "Medium rectangle";
    }
    // Reached only by a value outside the cases above.
    return "Ad";
}

void centredText(const char* text, float scale = 1.0f) {
    // The scale is set before measuring because CalcTextSize uses the window's current font size.
    // It stays with the window, so it goes back to 1 at the end.
    ImGui::SetWindowFontScale(scale);
    const float w = ImGui::CalcTextSize(text).x;
    // Text 100 wide in a 400 wide window starts at 150; text wider than the window starts at 0
    // instead of a negative position.
    ImGui::SetCursorPosX(std::max(0.0f, (ImGui::GetWindowWidth() - w) * 0.5f));
    ImGui::TextUnformatted(text);
    ImGui::SetWindowFontScale(1.0f);
}

// Full screen, stays above the game while it is up.
bool beginCover(const char* id, const ImVec4& back) {
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::PushStyleColor(ImGuiCol_WindowBg, back);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    // Begin has drawn the background by the time it returns, so the styles can be popped at once
    // and do not reach the contents. The caller must call ImGui::End even when this returns false.
    const bool open = ImGui::Begin(id, nullptr, kFixed);
    ImGui::PopStyleVar(2);
    ImGui::PopStyleColor();
    // Raised every frame, so a cover stays above the ad views, and of several covers the one drawn
    // last is on top.
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    return open;
}

void fullScreenAd() {
    auto& ads = sdk::ads();
    const auto info = ads.fullScreenAdOnScreen();
    if (!info) return;
    if (beginCover("##sdk-fullscreen-ad", kAdBack)) {
        const ImVec2 size = ImGui::GetWindowSize();
        ImDrawList* dl = ImGui::GetWindowDrawList();
        // A striped frame says "placeholder" at a glance.
        dl->AddRect(ImVec2(12, 12), ImVec2(size.x - 12, size.y - 12), ImGui::GetColorU32(kAdStripe), 8.0f, 0,
                    6.0f);
        ImGui::SetCursorPosY(size.y * 0.30f);
        ImGui::PushStyleColor(ImGuiCol_Text, kAdStripe);
        centredText("TEST AD", 2.4f);
        ImGui::PopStyleColor();
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 1));
        centredText("simulated SDK placeholder", 1.1f);
        ImGui::Dummy(ImVec2(0, 12));
        centredText((std::string(formatName(info->format)) + "  |  " + info->unit).c_str());
        centredText(info->network.c_str());
        ImGui::Dummy(ImVec2(0, 24));
        // No value means that the ad has no end to count down to: the text says so and the close
        // button stays disabled.
        const auto left = ads.fullScreenAdSecondsLeft();
        std::string line;
        if (!left)
            line = "stays open (scripted)";
        else if (*left > 1e-6)
            line = std::to_string(static_cast<int>(std::ceil(*left - 1e-6))) + " s";
        else
            line = info->format == AdFormat::Rewarded ? "reward earned" : "you may close the ad";
        // The seconds are rounded up, with 1e-6 taken off first to absorb floating-point error:
        // 2.3 shows "3 s", and 3.0000005 shows "3 s" instead of "4 s". "0 s" never shows, because
        // the text changes at the same 1e-6 that enables the button.
        centredText(line.c_str(), 1.6f);
        ImGui::PopStyleColor();

        // The close button sits top right, greyed out while the countdown runs.
        const bool closable = left && *left <= 1e-6;
        ImGui::SetCursorPos(ImVec2(size.x - 124, 28));
        // A disabled ImGui button never reports a click, so closeFullScreenAd cannot be called
        // from here before the countdown ends.
        ImGui::BeginDisabled(!closable);
        ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0.95f, 0.95f, 0.95f, 1.0f));
        ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.1f, 0.1f, 1.0f));
        if (button("X  Close##sdk-ad-close", "ad-close", ImVec2(96, 40))) ads.closeFullScreenAd();
        ImGui::PopStyleColor(2);
        ImGui::EndDisabled();
    }
    ImGui::End();
}

void adViews() {
    const ImGuiIO& io = ImGui::GetIO();
    for (const auto& v : sdk::ads().visibleViews()) {
        const bool banner = v.format == AdFormat::Banner;
        // A banner takes the full display width; any other format gets the medium rectangle's
        // size, narrowed when the display is less than 300 points wide.
        const ImVec2 size = banner ? ImVec2(io.DisplaySize.x, kBannerHeight)
                                   : ImVec2(std::min(kMRecWidth, io.DisplaySize.x), kMRecHeight);
        const float x = (io.DisplaySize.x - size.x) * 0.5f;
        float y = 0.0f;
        // On an 800x600 display a medium rectangle has x 250 and y 0, 175 or 350 for top, centre
        // or bottom.
        switch (v.position) {
            case AdViewPosition::TopCenter:
                y = 0.0f;
                break;
            case AdViewPosition::Centered:
                y = (io.DisplaySize.y - size.y) * 0.5f;
                break;
            case AdViewPosition::BottomCenter:
                y = io.DisplaySize.y - size.y;
                break;
        }
        ImGui::SetNextWindowPos(ImVec2(x, y));
        ImGui::SetNextWindowSize(size);
        ImGui::PushStyleColor(ImGuiCol_WindowBg, kViewBack);
        ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(0.2f, 0.45f, 0.85f, 1.0f));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2.0f);
        // ImGui tells windows apart by this name, so views that differ in format or unit get
        // windows of their own.
        const std::string id =
            std::string("##sdk-view-") + std::string(sdk::toString(v.format)) + "-" + v.unit;
        if (ImGui::Begin(id.c_str(), nullptr, kFixed)) {
            ImGui::SetCursorPosY(banner ? (size.y - ImGui::GetTextLineHeight() * 2) * 0.5f : size.y * 0.35f);
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.1f, 0.2f, 0.45f, 1.0f));
            centredText((std::string(formatName(v.format)) + " ad (simulated)").c_str());
            centredText(v.unit.c_str());
            ImGui::PopStyleColor();
        }
        ImGui::End();
        ImGui::PopStyleVar(2);
        ImGui::PopStyleColor(2);
    }
}

void consentScreen() {
    auto& ads = sdk::ads();
    if (!ads.consentFlowOnScreen()) return;
    if (beginCover("##sdk-consent", kDim)) {
        const ImVec2 size = ImGui::GetWindowSize();
        // The panel is 380 wide at most and keeps 16 points free on each side of a narrow display:
        // a width of 360 gives a panel of 328 at x 16.
        const ImVec2 panel(std::min(size.x - 32.0f, 380.0f), 300.0f);
        ImGui::SetCursorPos(ImVec2((size.x - panel.x) * 0.5f, (size.y - panel.y) * 0.5f));
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 10.0f);
        // EndChild below runs whatever BeginChild returns, as ImGui requires; the same holds for
        // Begin and End.
        if (ImGui::BeginChild("##sdk-consent-panel", panel, true)) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.12f, 0.13f, 0.2f, 1.0f));
            ImGui::Dummy(ImVec2(0, 8));
            centredText("Privacy choices", 1.4f);
            centredText("(simulated consent screen)", 0.9f);
            ImGui::Dummy(ImVec2(0, 10));
            // The wrap position is relative to the child window, so the long text breaks 16 points
            // before the panel's right edge.
            ImGui::PushTextWrapPos(panel.x - 16);
            ImGui::TextUnformatted(
                "This stands for the ad SDK's consent form. The choices it would record are the "
                "game's own settings; continuing completes the flow.");
            ImGui::PopTextWrapPos();
            ImGui::PopStyleColor();
            ImGui::SetCursorPos(ImVec2((panel.x - 200) * 0.5f, panel.y - 64));
            if (button("Continue##sdk-consent-continue", "consent-continue", ImVec2(200, 44)))
                ads.finishConsentFlow();
        }
        ImGui::EndChild();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

void reviewSheet() {
    auto& review = sdk::review();
    if (!review.sheetOnScreen()) return;
    if (beginCover("##sdk-review", kDim)) {
        const ImVec2 size = ImGui::GetWindowSize();
        // The sheet spans the full width and sits on the bottom edge: with a display 600 high it
        // starts at y 340, and the dimmed cover shows above it.
        const ImVec2 sheet(size.x, 260.0f);
        ImGui::SetCursorPos(ImVec2(0, size.y - sheet.y));
        ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(1, 1, 1, 1));
        ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 14.0f);
        if (ImGui::BeginChild("##sdk-review-sheet", sheet, false)) {
            ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.12f, 0.13f, 0.2f, 1.0f));
            ImGui::Dummy(ImVec2(0, 14));
            centredText("Enjoying the game?", 1.4f);
            centredText("(simulated store review)", 0.9f);
            ImGui::Dummy(ImVec2(0, 8));
            // Five stars, drawn: the sim records no rating, only that the sheet was shown.
            ImDrawList* dl = ImGui::GetWindowDrawList();
            // Draw lists work in screen coordinates, unlike SetCursorPos, which is relative to the
            // window.
            const ImVec2 origin = ImGui::GetCursorScreenPos();
            const float r = 16.0f, gap = 46.0f;
            // Five centres have four gaps between them, 184 points in all. In a sheet 400 wide the
            // first centre is 108 right of the origin and the last 292.
            const float x0 = origin.x + (sheet.x - gap * 4) * 0.5f;
            for (int i = 0; i < 5; ++i) {
                const ImVec2 c(x0 + gap * static_cast<float>(i), origin.y + r);
                ImVec2 pts[10];
                for (int k = 0; k < 10; ++k) {
                    // Ten points around the centre, 36 degrees apart, beginning straight up
                    // because y grows downwards. Even points are tips at radius 16, odd ones
                    // notches at 7.2.
                    const float a = -1.5707963f + static_cast<float>(k) * 0.6283185f;
                    const float rr = (k % 2 == 0) ? r : r * 0.45f;
                    pts[k] = ImVec2(c.x + std::cos(a) * rr, c.y + std::sin(a) * rr);
                }
                // A star is not convex: its inner pentagon and five tips make it whole.
                const ImVec2 inner[5] = {pts[1], pts[3], pts[5], pts[7], pts[9]};
                dl->AddConvexPolyFilled(inner, 5, IM_COL32(250, 190, 40, 255));
                // Each tip forms a triangle with the notches on either side of it. Adding 9 modulo
                // 10 steps back by one without going negative: tip 0 uses points 1 and 9, tip 8
                // uses 9 and 7.
                for (int k = 0; k < 10; k += 2)
                    dl->AddTriangleFilled(pts[k], pts[(k + 1) % 10], pts[(k + 9) % 10],
                                          IM_COL32(250, 190, 40, 255));
            }
            ImGui::PopStyleColor();
            const float bw = 140.0f;
            // Two buttons of 140 and the gap of 16 take 296 points, so in a sheet 400 wide the row
            // starts at 52.
            ImGui::SetCursorPos(ImVec2((sheet.x - bw * 2 - 16) * 0.5f, sheet.y - 70.0f));
            // Both buttons make the same call, so the game cannot tell from the result which one
            // was pressed. With another launch queued, the sheet is shown again for that one.
            if (button("Not now##sdk-review-later", "review-later", ImVec2(bw, 44))) review.closeSheet();
            ImGui::SameLine(0, 16);
            if (button("Submit##sdk-review-submit", "review-submit", ImVec2(bw, 44))) review.closeSheet();
        }
        ImGui::EndChild();
        ImGui::PopStyleVar();
        ImGui::PopStyleColor();
    }
    ImGui::End();
}

void drawAll() {
    // Cleared before the headless check, so a frame that draws nothing leaves no old rectangles
    // behind for buttonRect.
    buttons().clear();
    // Another App in the same process may run headless: no ImGui frame, nothing to draw.
    if (!ImGui::GetCurrentContext() || !ImGui::GetCurrentContext()->WithinFrameScope) return;
    // The order sets the stacking, since each cover raises itself: the full-screen ad covers the
    // consent screen, which covers the review sheet, and the ad views lie below them all.
    adViews();
    reviewSheet();
    consentScreen();
    fullScreenAd();
}

}  // namespace

// Returns a copy, so the caller's rectangle outlives the clearing of the map in the next drawAll.
std::optional<engine::Rect> buttonRect(std::string_view id) {
    auto it = buttons().find(id);
    if (it == buttons().end()) return std::nullopt;
    return it->second;
}

void install() {
    sdk::setInteractiveScreens(true);
    // The static makes the registration happen once, so calling install again does not draw the
    // screens twice in a frame.
    static const engine::HookId hook =
        engine::addFrameHook(engine::Phase::Render, engine::frameOrder::ImGuiSdkScreens, [] { drawAll(); });
    (void)hook;
}

}  // namespace platform::sdkscreens
