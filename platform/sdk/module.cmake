set(MODULE_DEPS engine_core engine_rx engine_task)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
