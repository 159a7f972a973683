# The windowed mode: SDL2 window and input, OpenGL 3.3 drawing of the scene and the canvases,
# Dear ImGui for the UI draw lists and the screens drawn over the game.
set(MODULE_DEPS engine_core engine_gfx engine_render engine_fx engine_ui engine_input engine_audio)
set(MODULE_LIBS dep_imgui dep_imgui_backends PkgConfig::SDL2 OpenGL::GL glm::glm)
