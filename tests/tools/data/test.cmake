set(TEST_DEPS tools_common)
