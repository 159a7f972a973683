#The real scenes ' tests pack the master tables and serve them with the developer tools' code.
set(TEST_DEPS tools_player tools_racesim tools_common)
