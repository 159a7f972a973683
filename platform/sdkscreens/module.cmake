# The simulated SDKs' screens in windowed mode, drawn with Dear ImGui over the game.
set(MODULE_DEPS engine_core platform_sdk)
set(MODULE_LIBS dep_imgui)
