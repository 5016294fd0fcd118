# Fails, naming each offending link, when a target uses a library of a
# layer above its own, or when a toolkit-free layer uses Qt. Dependencies
# point one way:
#   core ← form ← {desktop, cli, web}
# core: amounts, rate, formats, handlers, breakdown; form: the field model,
# the form, the window's description table, the sheets' drawing lists;
# desktop: the Qt window, its painter and the application frame; cli: vuelta;
# web: the browser's binding. art (the pictures and their drawing) is the
# desktop's data. Tests, benchmarks, fuzz targets and the data folder may
# use anything. "qt" stands for any of Qt's libraries.
#   cmake -DLINKS=<file written by trumbel_record_links> -P CheckDependencyDirection.cmake
cmake_minimum_required(VERSION 3.25)

set(allowed_core core)
set(allowed_form form core)
set(allowed_cli cli form core)
set(allowed_web web form core)
set(allowed_art art qt)
set(allowed_desktop desktop form core art qt)
set(checked_folders core form cli web art desktop)
set(unchecked_folders tests bench fuzz data)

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
  math(EXPR count "${count} + 1")
  if(NOT library_folder IN_LIST allowed_${folder})
    string(APPEND wrong "\n  ${target} (${folder}) uses ${library} (${library_folder})")
  endif()
endforeach()
if(wrong)
  message(FATAL_ERROR "Links against the dependency direction core ← form ← {desktop, cli, web}:${wrong}")
endif()
message("Dependency direction: ${count} links of core, form, desktop, cli, web and art checked")
