set(MODULE_DEPS engine_core engine_rx engine_task game_base game_data game_deployment
    platform_device platform_http platform_json platform_sdk platform_url)
set(MODULE_LIBS nlohmann_json::nlohmann_json)
