set(MODULE_DEPS engine_anim engine_core engine_render engine_rx engine_ui game_base game_content game_data
    game_framework game_race game_services)
