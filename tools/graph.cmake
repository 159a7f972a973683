# The tools' nodes of the module graph (cmake/ModuleGraph.cmake). Only set() and
# voltkin_graph_add() here: cmake/CheckModules.cmake reads this file in script mode too.
set(tools_common_modules engine_core game_data game_deployment platform_json)
# The built-in player and the input scripts, shared by racesim and the voltkin program.
set(tools_player_modules engine_core engine_input engine_ui game_base game_framework game_race game_screens game_services
  platform_sdk)
set(tools_racesim_modules tools_common tools_player engine_core engine_input engine_rx engine_window game_base game_boot
  game_deployment game_screens platform_device platform_http platform_sdk
  game_content game_data game_race game_services platform_sdkscreens)

voltkin_graph_add(tools_common KIND module FOLDERS tools/common DEPS ${tools_common_modules}
  DECLARED_IN tools/graph.cmake)
voltkin_graph_add(tools_player KIND module FOLDERS tools/player DEPS ${tools_player_modules}
  DECLARED_IN tools/graph.cmake)
voltkin_graph_add(tools_racesim KIND module FOLDERS tools/racesim DEPS ${tools_racesim_modules}
  DECLARED_IN tools/graph.cmake)
foreach(tool masterpack devcdn)
  voltkin_graph_add(${tool} KIND program FOLDERS tools/${tool} DEPS tools_common DECLARED_IN tools/graph.cmake)
endforeach()
voltkin_graph_add(racesim KIND program FOLDERS tools/racesim DEPS tools_racesim DECLARED_IN tools/graph.cmake)
