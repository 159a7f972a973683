set(MODULE_DEPS engine_anim engine_core engine_render engine_rx engine_task engine_tween engine_ui
    game_base game_content game_data game_framework game_race game_services platform_device platform_sdk
    platform_url)
set(MODULE_LIBS glm::glm)
