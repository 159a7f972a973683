set(MODULE_DEPS engine_core engine_rx engine_task engine_tween engine_anim engine_input engine_ui engine_gfx
    engine_render engine_fx engine_physics engine_nav game_base game_data game_services game_framework)
set(MODULE_LIBS glm::glm)
