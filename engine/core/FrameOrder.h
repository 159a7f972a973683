#pragma once
// Where each engine system runs inside its frame phase. Hooks of one phase run in ascending
// order (ties in registration order), so the numbers below are the whole story of who sees
// whose results within a phase. Add a system here, never a bare number at the call site.
namespace engine::frameOrder {

// Begin: the frame's audio is mixed first (on the previous frame's requests), then finished
// transfers are polled so their completions queue for the next drain, then input is sampled.
inline constexpr int AudioMix = -100;
inline constexpr int HttpPoll = -50;
inline constexpr int InputSample = 0;
inline constexpr int NotificationClock = 10;
// The command line's scripted taps and built-in player, on the frame's sampled input.
inline constexpr int CommandLineInput = 20;

// Physics: fixed steps and their trigger events.
inline constexpr int PhysicsStep = 0;

// UiEvents: pointer routing before anything queued by the previous frame's drawing.
inline constexpr int UiEvents = -100;

// Update: per-frame streams after component update().
inline constexpr int UpdateStreams = 0;

// TaskWaits / Timers / Tweens: one system each.
inline constexpr int TaskWaits = 0;
inline constexpr int RxTimers = 0;
inline constexpr int Tweens = 0;

// Navigation: agents move on the scaled dt.
inline constexpr int NavAgents = 0;

// Animation: animators first, then particles, then trails (which follow the posed objects).
inline constexpr int Animators = -100;
inline constexpr int Particles = 0;
inline constexpr int Trails = 10;

// LateUpdate: late streams, then the camera rig (which follows what the late hooks moved), then
// the UI layout (world-space labels read the camera).
inline constexpr int LateStreams = 0;
inline constexpr int CameraRig = 500;
inline constexpr int UiLayout = 1000;
// Screenshots asked for on the command line, once the frame's state is final.
inline constexpr int CommandLineCaptures = 2000;

// Render (windowed only registers these): the 3D scene with its world-space canvases, the
// overlay canvases, then one Dear ImGui frame in which the screens drawn over the game run as
// hooks of their own (text editing of fields, the SDK screens, the debug UI) before it is drawn,
// then screenshots of the finished frame.
inline constexpr int RenderScene = 0;
inline constexpr int RenderOverlays = 100;
inline constexpr int ImGuiTextEditing = 200;
inline constexpr int ImGuiSdkScreens = 300;
inline constexpr int ImGuiDebugUi = 400;
inline constexpr int RenderImGui = 900;
inline constexpr int Screenshots = 1000;

// EndOfFrame: unplayed-sequence checks before the destroy pass.
inline constexpr int TweenEndOfFrame = 0;

}  // namespace engine::frameOrder
