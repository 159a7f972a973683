set(TEST_DEPS engine_gfx)
