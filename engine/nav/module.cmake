set(MODULE_DEPS engine_core engine_physics)
set(MODULE_LIBS dep_recast glm::glm)
