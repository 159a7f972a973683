/*
 * Registers a factory that gives the App a new SdlWindow per call.
 */
#include "engine/window/WindowedMode.h"

#include "engine/core/App.h"
#include "engine/window/SdlWindow.h"

namespace engine::window {

void install() {
    App::setWindowBackendFactory([] { return std::make_unique<SdlWindow>(); });
}

}  // namespace engine::window
