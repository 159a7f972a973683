set(MODULE_DEPS engine_core)
set(MODULE_LIBS PkgConfig::SDL2 ${CMAKE_DL_LIBS})
