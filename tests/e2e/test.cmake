# The master-data flows pack the tables and serve them with the developer tools' code; the whole
# game's flows press buttons as the voltkin program's player does and race with the built-in player.
list(APPEND TEST_DEPS tools_common tools_player tools_racesim voltkin_app)
