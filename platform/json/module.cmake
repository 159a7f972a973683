set(MODULE_DEPS "")
set(MODULE_LIBS nlohmann_json::nlohmann_json)
