set(TEST_DEPS game_boot tools_racesim)
