set(TEST_DEPS game_content tools_racesim)
