# The master-data flows pack the tables and serve them with the developer tools' code.
list(APPEND TEST_DEPS tools_common)
