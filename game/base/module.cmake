set(MODULE_DEPS engine_core engine_gfx platform_device platform_kvstore)
set(MODULE_LIBS glm::glm)
