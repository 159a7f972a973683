set(MODULE_DEPS engine_core engine_gfx engine_rx engine_input engine_anim)
# Debian's libimgui.a leaves stb_truetype to libstb (a dependency of libimgui-dev).
set(MODULE_LIBS glm::glm dep_imgui stb)
