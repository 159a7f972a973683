set(TEST_DEPS game_deployment)
