set(MODULE_DEPS engine_core engine_rx engine_task game_framework game_data
    platform_sdk platform_http platform_json platform_device platform_url platform_kvstore)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
