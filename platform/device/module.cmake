set(MODULE_DEPS engine_core)
# The application's identity is a build constant; the lead may override both in the cache.
if(NOT TARGET platform_device_build_info)
  set(VOLTKIN_APP_ID "com.voltkin.race" CACHE STRING "Application id reported by the device bridge")
  set(VOLTKIN_APP_VERSION "1.0.0" CACHE STRING "Application version reported by the device bridge")
  add_library(platform_device_build_info INTERFACE)
  target_compile_definitions(platform_device_build_info INTERFACE
    VOLTKIN_APP_ID="${VOLTKIN_APP_ID}" VOLTKIN_APP_VERSION="${VOLTKIN_APP_VERSION}")
endif()
set(MODULE_LIBS PkgConfig::SDL2 platform_device_build_info)
