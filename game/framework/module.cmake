set(MODULE_DEPS engine_core engine_gfx engine_task game_data game_services platform_kvstore engine_rx engine_ui engine_anim engine_audio engine_input engine_tween platform_url platform_device platform_sdk)
set(MODULE_LIBS glm::glm)
