# The layering of the tree, read from its include lines. Run as
#   cmake -DROOT=<source folder> -P cmake/layering_check.cmake
# and fails with the list of offending includes:
# - the engines, report writers and frame programs include no Qt and nothing of main/;
# - main/ includes no engine, report writer or frame program (but the anchor-slab
#   folder may use the report page library);
# - the model library (main/model) includes no Qt;
# - a folder of main/ includes only its own layer and those below it (the pages
#   stand above their rules, so a rule reaches no page).
if(NOT ROOT)
  message(FATAL_ERROR "layering_check: ROOT not given")
endif()

# Ranks of the folders of main/: a file may include a folder of equal or lower rank.
set(rank_model 0)
set(rank_catalogues 1)
set(rank_runs 2)
set(rank_anchorslab 3)
set(rank_results 3)
set(rank_widgets 4)
set(rank_pages 5)
set(rank_section_dialogs 5)
set(rank_run_dialogs 5)
set(rank_pages_rules 6)
set(rank_pages_general 7)
set(rank_pages_members 7)
set(rank_shell 8)

set(violations)
file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/engines/*.h ${ROOT}/engines/*.cpp ${ROOT}/reports/*.h ${ROOT}/reports/*.cpp
  ${ROOT}/frame/*.h ${ROOT}/frame/*.cpp ${ROOT}/main/*.h ${ROOT}/main/*.cpp)
foreach(source ${sources})
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include")
  string(REGEX MATCH "^[^/]+" area ${source})
  set(folder "")
  if(area STREQUAL "main" AND source MATCHES "^main/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
  endif()
  foreach(line ${includes})
    if(NOT line MATCHES "include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(target ${CMAKE_MATCH_1})
    set(qt FALSE)
    if(target MATCHES "^Q[A-Za-z]*(/|$)|^qt")
      set(qt TRUE)
    endif()
    if(area MATCHES "^(engines|reports|frame)$")
      if(qt OR target MATCHES "^main/")
        list(APPEND violations "${source}: ${target}")
      endif()
    elseif(area STREQUAL "main")
      # The anchor-slab command writes its one report page through the page library.
      if(folder STREQUAL "anchorslab" AND target STREQUAL "reports/common/report_page.h")
        continue()
      endif()
      if(target MATCHES "^(engines|reports|frame)/")
        list(APPEND violations "${source}: ${target} (main/ includes no engine)")
      elseif(folder STREQUAL "model" AND qt)
        list(APPEND violations "${source}: ${target} (the model library has no Qt)")
      elseif(target MATCHES "^main/([^/]+)/" AND DEFINED rank_${folder})
        set(included ${CMAKE_MATCH_1})
        if(DEFINED rank_${included} AND rank_${included} GREATER rank_${folder})
          list(APPEND violations "${source}: ${target} (${folder} is below ${included})")
        endif()
      endif()
    endif()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes against the layering:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "Layering: ${count} files follow the layers")
