set(MODULE_DEPS engine_core engine_rx engine_task engine_tween engine_anim engine_input engine_ui engine_gfx
    engine_render game_framework game_data game_services)
set(MODULE_LIBS glm::glm)
