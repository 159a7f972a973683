#pragma once
// Joins the SDL/OpenGL window to the App: after install(), App::openWindow (and App::run in
// windowed mode) open an SdlWindow. Call once, before opening.
namespace engine::window {

void install();

}  // namespace engine::window
