#pragma once
// The screens of the simulated SDKs in windowed mode, drawn with Dear ImGui above everything: the
// full-screen ad (a labelled placeholder with its countdown and close button), banners and medium
// rectangles at their positions, the consent screen and the review sheet. They only show the
// sims' state and act through the sims' own calls (Ads::closeFullScreenAd, finishConsentFlow,
// Review::closeSheet), so the game sees the same events as headless, on later frames.
//
// install() turns the sims' interactive screens on and adds the drawing to the Render phase; call
// it once the window is open, after the SDKs are configured.
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace platform::sdkscreens {

void install();

// Where a screen's button was drawn in the last frame, in screen pixels (bottom-left origin), if
// it was: "ad-close", "consent-continue", "review-later", "review-submit". For driving the
// screens the way a player would.
std::optional<engine::Rect> buttonRect(std::string_view id);

// Sizes in window points (the ad formats' own sizes).
inline constexpr float kBannerHeight = 50.0f;
inline constexpr float kMRecWidth = 300.0f;
inline constexpr float kMRecHeight = 250.0f;

}  // namespace platform::sdkscreens
