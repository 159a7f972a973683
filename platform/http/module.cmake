set(MODULE_DEPS engine_core engine_task)
set(MODULE_LIBS PkgConfig::CURL)
