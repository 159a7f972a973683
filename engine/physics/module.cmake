set(MODULE_DEPS engine_core engine_rx engine_gfx)
set(MODULE_LIBS glm::glm)
