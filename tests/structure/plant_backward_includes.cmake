# The include check on a copy of the tree's layers with backward includes
# planted in it: headers no source file includes, a source file, a path
# relative to the file, and one of Qt's headers in a toolkit-free layer.
# The check must fail and name each planted line, and no other; the same
# copy without the plants must pass.
#   cmake -DSOURCE_ROOT=<top of the tree> -DWORK=<empty folder> -P plant_backward_includes.cmake
cmake_minimum_required(VERSION 3.25)

include(${SOURCE_ROOT}/cmake/TrumbelLayerTable.cmake)

file(REMOVE_RECURSE "${WORK}")
foreach(folder ${checked_folders})
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE "${SOURCE_ROOT}"
       "${SOURCE_ROOT}/${folder}/*.h" "${SOURCE_ROOT}/${folder}/*.cpp")
  foreach(source ${sources})
    configure_file("${SOURCE_ROOT}/${source}" "${WORK}/${source}" COPYONLY)
  endforeach()
endforeach()

function(run_check result)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_ROOT=${WORK}
                          -P ${SOURCE_ROOT}/cmake/CheckIncludeDirection.cmake
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result}_failed ${failed} PARENT_SCOPE)
  set(${result}_report "${out}${err}" PARENT_SCOPE)
endfunction()

run_check(clean)
if(clean_failed)
  message(FATAL_ERROR "The copy without plants does not pass:\n${clean_report}")
endif()

# <file> <line>, each against the direction but the last.
set(plants
  "core/planted_header_only.h|#include \"form/model/form_wiring.h\""
  "core/planted_beside.h|#include \"../desktop/app/title.h\""
  "core/planted_source.cpp|#include <QString>"
  "form/layout/planted_window.h|#  include \"desktop/window/trumbel_window.h\""
  "form/sheet/planted_painter.h|#include <QtGui/QPainter>"
  "cli/planted_page.h|#include \"web/page_session.h\""
  "web/planted_vuelta.h|#include \"cli/json_report.h\""
  "art/planted_form.h|#include \"form/model/trumbel_form.h\""
  "desktop/planted_allowed.h|#include \"form/model/trumbel_form.h\"")
foreach(plant ${plants})
  string(REPLACE "|" ";" plant_fields "${plant}")
  list(GET plant_fields 0 file)
  list(GET plant_fields 1 line)
  file(WRITE "${WORK}/${file}" "// planted\n${line}\n")
endforeach()

run_check(planted)
if(NOT planted_failed)
  message(FATAL_ERROR "The check passed the planted includes:\n${planted_report}")
endif()
set(missing "")
foreach(file core/planted_header_only.h core/planted_beside.h core/planted_source.cpp
             form/layout/planted_window.h form/sheet/planted_painter.h cli/planted_page.h
             web/planted_vuelta.h art/planted_form.h)
  string(FIND "${planted_report}" " ${file} (" at)
  if(at EQUAL -1)
    string(APPEND missing " ${file}")
  endif()
endforeach()
string(REGEX MATCHALL "\\) includes " named "${planted_report}")
list(LENGTH named named_count)
if(missing OR NOT named_count EQUAL 8)
  message(FATAL_ERROR "The check missed${missing} or named more than the plants:\n${planted_report}")
endif()
file(REMOVE_RECURSE "${WORK}")
message("The include check names all 8 planted backward includes and passes the one allowed")
