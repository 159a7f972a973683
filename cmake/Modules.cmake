# Module discovery.
#
# Every sub-folder of engine/, platform/ and game/ is one library named <top>_<sub>
# (engine/core -> engine_core). Its sources are the .cpp files below it. An optional
# module.cmake in the folder sets:
#   MODULE_DEPS  other modules it uses (engine_core, platform_http, ...)
#   MODULE_LIBS  external targets (dep_sqlcipher, PkgConfig::CURL, nlohmann_json::nlohmann_json, ...)
# A folder without .cpp files becomes a header-only (INTERFACE) module. Each module is a node of
# the module graph (cmake/ModuleGraph.cmake), which the configure step checks.

include(${CMAKE_CURRENT_LIST_DIR}/ModuleGraph.cmake)

set(VOLTKIN_MODULES "" CACHE INTERNAL "")

function(voltkin_add_modules top)
  file(GLOB subdirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${top}/*)
  foreach(dir ${subdirs})
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(sub ${dir} NAME)
    set(name ${top}_${sub})
    set(MODULE_DEPS "")
    set(MODULE_LIBS "")
    if(EXISTS ${dir}/module.cmake)
      include(${dir}/module.cmake)
    endif()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(srcs)
      add_library(${name} STATIC ${srcs})
      target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name} PUBLIC ${MODULE_LIBS})
      set(kind PUBLIC)
    else()
      add_library(${name} INTERFACE)
      target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name} INTERFACE ${MODULE_LIBS})
      set(kind INTERFACE)
    endif()
    set_property(GLOBAL PROPERTY VOLTKIN_DEPS_${name} "${MODULE_DEPS}")
    voltkin_graph_add(${name} KIND module FOLDERS ${top}/${sub} DEPS ${MODULE_DEPS}
      DECLARED_IN ${top}/${sub}/module.cmake)
    set_property(GLOBAL PROPERTY VOLTKIN_KIND_${name} "${kind}")
    set(VOLTKIN_MODULES ${VOLTKIN_MODULES} ${name} CACHE INTERNAL "")
  endforeach()
endfunction()

# Second pass, once every module exists, so modules may name each other in any order.
function(voltkin_link_modules)
  foreach(name ${VOLTKIN_MODULES})
    get_property(deps GLOBAL PROPERTY VOLTKIN_DEPS_${name})
    get_property(kind GLOBAL PROPERTY VOLTKIN_KIND_${name})
    foreach(dep ${deps})
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "module ${name} depends on unknown module ${dep}")
      endif()
      target_link_libraries(${name} ${kind} ${dep})
    endforeach()
  endforeach()
endfunction()

# All game modules in one list, for programs and whole-flow tests.
function(voltkin_all_modules out)
  set(${out} ${VOLTKIN_MODULES} PARENT_SCOPE)
endfunction()
