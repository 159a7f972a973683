set(TEST_DEPS game_boot tools_common tools_racesim engine_audio engine_core engine_input engine_rx engine_ui
    game_base game_content game_data game_framework game_race game_services platform_device platform_sdk
    platform_url)
