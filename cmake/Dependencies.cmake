# Every dependency is a Debian package installed by scripts/install-deps.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SQLCIPHER REQUIRED IMPORTED_TARGET sqlcipher)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
# The database key derivation uses the same libcrypto SQLCipher is built on.
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
find_package(nlohmann_json REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

# Debian's httplib.h only declares; the code is in libcpp-httplib.so.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
add_library(dep_httplib INTERFACE)
target_link_libraries(dep_httplib INTERFACE PkgConfig::HTTPLIB Threads::Threads)

# Recast/Detour ship libraries and headers but no CMake package.
find_library(RECAST_LIB Recast)
find_library(DETOUR_LIB Detour)
add_library(dep_recast INTERFACE)
target_include_directories(dep_recast SYSTEM INTERFACE /usr/include/recastnavigation)
if(RECAST_LIB AND DETOUR_LIB)
  target_link_libraries(dep_recast INTERFACE ${RECAST_LIB} ${DETOUR_LIB})
endif()

# Dear ImGui: the library from the package; the SDL2/OpenGL3 backends are compiled by engine/render.
find_library(IMGUI_LIB imgui)
add_library(dep_imgui INTERFACE)
target_include_directories(dep_imgui SYSTEM INTERFACE /usr/include/imgui /usr/include/imgui/backends)
if(IMGUI_LIB)
  # Debian's static ImGui leaves stb_truetype to libstb.
  target_link_libraries(dep_imgui INTERFACE ${IMGUI_LIB} stb)
endif()
set(VOLTKIN_IMGUI_BACKENDS_DIR /usr/share/doc/libimgui-dev/examples/backends)
# The SDL2 and OpenGL3 backends ship as source; compiled once here, without our warning flags
# (they are not our code), for the windowed renderer.
add_library(dep_imgui_backends STATIC
  ${VOLTKIN_IMGUI_BACKENDS_DIR}/imgui_impl_sdl.cpp
  ${VOLTKIN_IMGUI_BACKENDS_DIR}/imgui_impl_opengl3.cpp)
# Its GL loader indexes one past its table on purpose, which UBSan would stop on.
target_compile_options(dep_imgui_backends PRIVATE -w -fno-sanitize=undefined)
target_link_libraries(dep_imgui_backends PUBLIC dep_imgui PkgConfig::SDL2 ${CMAKE_DL_LIBS})

# SQLCipher's header declares sqlite3_key only with the codec enabled.
add_library(dep_sqlcipher INTERFACE)
target_link_libraries(dep_sqlcipher INTERFACE PkgConfig::SQLCIPHER)
target_compile_definitions(dep_sqlcipher INTERFACE SQLITE_HAS_CODEC SQLITE_TEMP_STORE=2)
