set(TEST_DEPS game_framework)
