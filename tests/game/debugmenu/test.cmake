set(TEST_DEPS tools_racesim)
