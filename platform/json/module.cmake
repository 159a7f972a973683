set(MODULE_DEPS engine_core)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
