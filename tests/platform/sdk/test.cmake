set(TEST_LABELS sdk)
