set(MODULE_DEPS engine_core engine_task platform_kvstore game_framework platform_http platform_zip platform_json)
set(MODULE_LIBS dep_sqlcipher PkgConfig::CRYPTO nlohmann_json::nlohmann_json)
