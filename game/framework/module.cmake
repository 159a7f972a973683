set(MODULE_DEPS engine_anim engine_audio engine_core engine_input engine_rx engine_task engine_tween engine_ui
    game_base game_services platform_sdk platform_url)
set(MODULE_LIBS glm::glm)
