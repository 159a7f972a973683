set(TEST_DEPS engine_task)
