# The module graph check of cmake/ModuleGraph.cmake, run on its own:
#
#   cmake -DROOT=<tree> [-DGRAPH=<build>/module-graph.cmake] -P cmake/CheckModules.cmake
#
# With GRAPH, the nodes are the ones a configure of that tree wrote. Without it they are read
# from the tree's declaration files: every <top>/<sub> folder of engine, platform and game is
# a module listing MODULE_DEPS in its module.cmake, tools/graph.cmake adds the tools' nodes, and
# every tests/<top>/<sub> folder is a test program linking its module (when there is one) and the
# TEST_DEPS of its test.cmake. Exits
# non-zero with the list of faults when the check fails.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/ModuleGraph.cmake)

if(NOT ROOT)
  message(FATAL_ERROR "usage: cmake -DROOT=<tree> [-DGRAPH=<file>] -P CheckModules.cmake")
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

# The list <var> that a declaration file sets (set(<var> ...), list(APPEND <var> ...)), read from
# its text instead of run: the build's files may hold commands a script cannot run (add_library,
# target_*), and a check of another tree has no business running that tree's code.
function(_read_declarations file var out)
  set(values "")
  if(EXISTS ${file})
    file(READ ${file} text)
    string(REGEX REPLACE "#[^\n]*" "" text "${text}")
    string(REGEX MATCHALL "(set|list)[ \t]*\\([ \t\n]*(APPEND[ \t\n]+)?${var}([ \t\n][^)]*)?\\)" calls
      "${text}")
    foreach(call IN LISTS calls)
      string(REGEX REPLACE "^[^(]*\\([ \t\n]*(APPEND[ \t\n]+)?${var}" "" args "${call}")
      string(REGEX REPLACE "\\)$" "" args "${args}")
      string(REGEX MATCHALL "[^ \t\n\"]+" items "${args}")
      if(call MATCHES "^set")
        set(values ${items})
      else()
        list(APPEND values ${items})
      endif()
    endforeach()
  endif()
  set(${out} "${values}" PARENT_SCOPE)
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
  if(EXISTS ${ROOT}/tools/graph.cmake)
    include(${ROOT}/tools/graph.cmake)
  endif()
  get_property(nodes GLOBAL PROPERTY VOLTKIN_GRAPH_NODES)
  foreach(n ${nodes})
    get_property(kind GLOBAL PROPERTY VOLTKIN_GRAPH_KIND_${n})
    if(kind STREQUAL "module")
      list(APPEND modules ${n})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES modules)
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
