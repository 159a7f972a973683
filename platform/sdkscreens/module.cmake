# The simulated SDKs' screens in windowed mode, drawn with Dear ImGui over the game.
set(MODULE_DEPS engine_core engine_window platform_sdk)
set(MODULE_LIBS dep_imgui)
