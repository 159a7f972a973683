# The module graph check of cmake/ModuleGraph.cmake, run on its own:
#
#   cmake -DROOT=<tree> [-DGRAPH=<build>/module-graph.cmake] -P cmake/CheckModules.cmake
#
# With GRAPH, the nodes are the ones a configure of that tree wrote. Without it they are read
# from the tree as the build reads them: every <top>/<sub> folder of engine, platform and game is
# a module listing MODULE_DEPS in its module.cmake, and every tests/<top>/<sub> folder is a test
# program linking its module (when there is one) and the TEST_DEPS of its test.cmake. Exits
# non-zero with the list of faults when the check fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ModuleGraph.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> [-DGRAPH=<file>] -P CheckModules.cmake")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

function(_read_declarations file var out)
  set(${var} "")
  if(EXISTS ${file})
    include(${file})
  endif()
  set(${out} "${${var}}" PARENT_SCOPE)
endfunction()

if(GRAPH)
  include(${GRAPH})
else()
  set(modules "")
  foreach(top engine platform game)
    file(GLOB subs LIST_DIRECTORIES true ${ROOT}/${top}/*)
    foreach(dir ${subs})
      if(IS_DIRECTORY ${dir})
        get_filename_component(sub ${dir} NAME)
        _read_declarations(${dir}/module.cmake MODULE_DEPS deps)
        voltkin_graph_add(${top}_${sub} KIND module FOLDERS ${top}/${sub} DEPS ${deps}
          DECLARED_IN ${top}/${sub}/module.cmake)
        list(APPEND modules ${top}_${sub})
      endif()
    endforeach()
  endforeach()
  foreach(top engine platform game tools)
    file(GLOB subs LIST_DIRECTORIES true ${ROOT}/tests/${top}/*)
    foreach(dir ${subs})
      if(IS_DIRECTORY ${dir})
        get_filename_component(sub ${dir} NAME)
        _read_declarations(${dir}/test.cmake TEST_DEPS deps)
        if(${top}_${sub} IN_LIST modules)
          list(PREPEND deps ${top}_${sub})
        endif()
        voltkin_graph_add(test_${top}_${sub} KIND program FOLDERS tests/${top}/${sub} DEPS ${deps}
          DECLARED_IN tests/${top}/${sub}/test.cmake)
      endif()
    endforeach()
  endforeach()
endif()

voltkin_graph_check(${ROOT})
message(STATUS "module graph: no faults in ${ROOT}")
