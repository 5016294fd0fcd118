# Records every link between the project's own targets, with the folder
# each target is defined in, for the test that checks the dependency
# direction (cmake/CheckDependencyDirection.cmake). One line a link:
#   <folder of the target> <target> <folder of the library> <library>
# where a folder is the first part of the path below the source root
# (core, form, desktop, cli, tests, ...). A link to one of Qt's libraries
# is recorded with the folder "qt", so the check can keep the toolkit out
# of the toolkit-free layers.

function(trumbel_folder_of target result)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${dir})
  string(REGEX REPLACE "/.*" "" folder "${relative}")
  set(${result} ${folder} PARENT_SCOPE)
endfunction()

# Targets built from sources outside the tree (GoogleTest in a cross build)
# are not the project's own.
function(trumbel_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${dir}" NORMALIZE inside)
  if(NOT inside)
    set(targets "")
  endif()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    trumbel_targets_below(${subdir} more)
    list(APPEND targets ${more})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

function(trumbel_record_links file)
  trumbel_targets_below(${PROJECT_SOURCE_DIR} targets)
  set(lines "")
  foreach(target ${targets})
    trumbel_folder_of(${target} folder)
    get_target_property(libraries ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(own "")
    set(toolkit "")
    foreach(library ${libraries} ${interface})
      # Linked without passing on: $<LINK_ONLY:name>.
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" library "${library}")
      if(NOT TARGET "${library}")
        continue()
      endif()
      get_target_property(imported ${library} IMPORTED)
      if(imported AND library MATCHES "^Qt6::")
        list(APPEND toolkit ${library})
        continue()
      endif()
      get_target_property(library_dir ${library} SOURCE_DIR)
      cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${library_dir}" NORMALIZE inside)
      if(NOT imported AND inside)
        list(APPEND own ${library})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES own)
    foreach(library ${own})
      trumbel_folder_of(${library} library_folder)
      string(APPEND lines "${folder} ${target} ${library_folder} ${library}\n")
    endforeach()
    list(REMOVE_DUPLICATES toolkit)
    foreach(library ${toolkit})
      string(APPEND lines "${folder} ${target} qt ${library}\n")
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

# Runs one of the checks of the direction; fails the configure with its report.
function(trumbel_run_direction_check script)
  execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} -P ${PROJECT_SOURCE_DIR}/cmake/${script}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "${out}${err}")
  endif()
  string(STRIP "${out}${err}" report)
  message(STATUS "${report}")
endfunction()

# Fails the configure when a link points against the direction.
function(trumbel_check_dependency_direction file)
  trumbel_run_direction_check(CheckDependencyDirection.cmake -DLINKS=${file})
endfunction()

# Fails the configure when an #include line points against the direction.
function(trumbel_check_include_direction)
  trumbel_run_direction_check(CheckIncludeDirection.cmake -DSOURCE_ROOT=${PROJECT_SOURCE_DIR})
endfunction()
