# Fails, naming each offending line, when a source file of a layer includes
# a header of a layer above its own, or a toolkit-free layer includes one of
# Qt's headers (the layers: TrumbelLayerTable.cmake). Every #include line of
# every file is read, whichever target builds it or none: a header that
# only other layers include is checked as well. A quoted name is looked for
# beside the file first, then from the top of the tree; an angled name is
# Qt's when it starts with "Q", ours when it names a file of the tree, and
# anything else (the standard library, GoogleTest, emscripten) is outside.
#   cmake -DSOURCE_ROOT=<top of the tree> -P CheckIncludeDirection.cmake
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/TrumbelLayerTable.cmake)

if(NOT IS_DIRECTORY "${SOURCE_ROOT}")
  message(FATAL_ERROR "No tree at '${SOURCE_ROOT}'")
endif()
set(tree_folders ${checked_folders} ${unchecked_folders})

# The layer of the header `name` that `file` (relative to the top) includes,
# or "" when it is no header of the tree and none of Qt's.
function(layer_of_include file mark name result)
  set(${result} "" PARENT_SCOPE)
  if(mark STREQUAL "\"")
    cmake_path(GET file PARENT_PATH dir)
    cmake_path(APPEND dir "${name}" OUTPUT_VARIABLE beside)
    cmake_path(NORMAL_PATH beside)
    if(EXISTS "${SOURCE_ROOT}/${beside}" AND NOT beside MATCHES "^\\.\\./")
      string(REGEX REPLACE "/.*" "" folder "${beside}")
      set(${result} ${folder} PARENT_SCOPE)
      return()
    endif()
  elseif(name MATCHES "^Q")
    set(${result} qt PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "/.*" "" folder "${name}")
  if(folder IN_LIST tree_folders AND EXISTS "${SOURCE_ROOT}/${name}")
    set(${result} ${folder} PARENT_SCOPE)
  endif()
endfunction()

set(count 0)
set(wrong "")
foreach(folder ${checked_folders})
  file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${SOURCE_ROOT}"
       "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.hpp"
       "${SOURCE_ROOT}/${folder}/*.cpp" "${SOURCE_ROOT}/${folder}/*.cc")
  list(SORT files)
  foreach(file ${files})
    file(STRINGS "${SOURCE_ROOT}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        continue()
      endif()
      set(name "${CMAKE_MATCH_2}")
      layer_of_include("${file}" "${CMAKE_MATCH_1}" "${name}" layer)
      if(layer STREQUAL "")
        continue()
      endif()
      trumbel_judge_use(${folder} ${layer} "${file} (${folder}) includes ${name} (${layer})")
    endforeach()
  endforeach()
endforeach()
trumbel_report_uses("Includes" "Include direction")
