set(MODULE_DEPS engine_core engine_rx engine_task platform_fs platform_json)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
