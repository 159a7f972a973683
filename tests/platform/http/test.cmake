set(TEST_DEPS dep_httplib)
