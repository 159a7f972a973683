set(MODULE_DEPS engine_core platform_fs)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
