set(MODULE_DEPS engine_core engine_gfx engine_input engine_nav engine_render engine_rx engine_tween engine_ui
    game_base game_content game_data game_race game_screens game_services platform_kvstore platform_sdk)
set(MODULE_LIBS glm::glm)
