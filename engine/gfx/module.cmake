set(MODULE_DEPS engine_core)
set(MODULE_LIBS glm::glm PkgConfig::PNG)
