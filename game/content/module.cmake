set(MODULE_DEPS engine_anim engine_audio engine_core engine_ui engine_gfx engine_render engine_fx engine_physics
    engine_nav game_base game_framework game_race)
