set(TEST_DEPS tools_player)
