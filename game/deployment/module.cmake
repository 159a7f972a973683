set(MODULE_DEPS engine_core platform_fs platform_http platform_json)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
