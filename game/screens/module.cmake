set(MODULE_DEPS engine_core engine_rx engine_task engine_tween engine_ui game_base game_data game_services
    game_framework game_race game_content)
