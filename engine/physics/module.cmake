set(MODULE_DEPS engine_core engine_rx)
set(MODULE_LIBS glm::glm)
