# Run by CPack on the files it is about to package: drops the compilers'
# version notes (.comment), which the stripped binaries need no more than
# Debian's own packages do (dh_strip removes them too).
set(objcopy ${CPACK_TRUMBEL_OBJCOPY})
if(NOT objcopy)
  find_program(objcopy NAMES objcopy REQUIRED)
endif()
file(GLOB binaries ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*)
file(GLOB_RECURSE modules ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/lib/*.so)
list(APPEND binaries ${modules})
foreach(binary ${binaries})
  execute_process(COMMAND ${objcopy} --remove-section=.comment ${binary} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
