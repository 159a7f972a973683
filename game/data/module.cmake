set(MODULE_DEPS engine_core engine_task game_base platform_fs platform_http platform_json platform_kvstore platform_zip)
set(MODULE_LIBS dep_sqlcipher PkgConfig::CRYPTO nlohmann_json::nlohmann_json)
