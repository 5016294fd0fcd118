# A missing dependency stops the configure and names the Debian package that
# provides it; scripts/install-deps installs every one of them.

macro(trumbel_require_package package debian_package)
  find_package(${package} ${ARGN} QUIET)
  if(NOT ${package}_FOUND)
    message(FATAL_ERROR "${package} ${ARGN} not found: install the Debian package "
                        "${debian_package} (scripts/install-deps installs what the build needs)")
  endif()
endmacro()

function(trumbel_require_program variable program debian_package)
  find_program(${variable} ${program})
  if(NOT ${variable})
    message(FATAL_ERROR "${program} not found: install the Debian package ${debian_package} "
                        "(scripts/install-deps installs what the build needs)")
  endif()
endfunction()
