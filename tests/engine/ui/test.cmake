set(TEST_DEPS engine_input engine_anim engine_render)
