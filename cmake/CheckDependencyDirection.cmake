# Fails, naming each offending link, when a target uses a library of a
# layer above its own, or when a toolkit-free layer uses Qt (the layers:
# TrumbelLayerTable.cmake; their includes: CheckIncludeDirection.cmake).
#   cmake -DLINKS=<file written by trumbel_record_links> -P CheckDependencyDirection.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/TrumbelLayerTable.cmake)

if(NOT EXISTS "${LINKS}")
  message(FATAL_ERROR "No list of links at '${LINKS}'")
endif()
file(STRINGS "${LINKS}" links)
set(count 0)
set(wrong "")
foreach(link ${links})
  string(REPLACE " " ";" fields "${link}")
  list(GET fields 0 folder)
  list(GET fields 1 target)
  list(GET fields 2 library_folder)
  list(GET fields 3 library)
  if(folder IN_LIST unchecked_folders)
    continue()
  endif()
  if(NOT folder IN_LIST checked_folders)
    string(APPEND wrong "\n  ${target}: its folder ${folder} has no place in the direction yet")
    continue()
  endif()
  trumbel_judge_use(${folder} ${library_folder}
                    "${target} (${folder}) uses ${library} (${library_folder})")
endforeach()
trumbel_report_uses("Links" "Dependency direction")
