# Debian's standard hardening for the optimised builds, the ones that ship:
# what `DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags` gives on
# Debian 12 (stack protector, fortified C library calls, stack-clash and
# control-flow protection, read-only relocations bound at start-up). vuelta
# reads files that teachers receive from others. PIE is the compiler's
# default already.
#
# A sanitizer build (its flags in CMAKE_CXX_FLAGS) and a Debug build keep
# their own flags: fortification needs optimisation, and the sanitizers
# check more than it does. TRUMBEL_HARDENING=OFF turns it off altogether.
include(CheckCXXCompilerFlag)

option(TRUMBEL_HARDENING "Build the optimised program with Debian's hardening flags" ON)

function(trumbel_add_hardening)
  string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
  if(NOT TRUMBEL_HARDENING OR NOT build_type MATCHES "^(RELEASE|RELWITHDEBINFO|MINSIZEREL)$"
     OR CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    return()
  endif()
  set(compile_flags -fstack-protector-strong -fstack-clash-protection -Wformat
                    -Werror=format-security)
  # Control-flow protection exists on x86 only.
  check_cxx_compiler_flag(-fcf-protection trumbel_has_cf_protection)
  if(trumbel_has_cf_protection)
    list(APPEND compile_flags -fcf-protection)
  endif()
  add_compile_options(${compile_flags})
  add_compile_definitions(_FORTIFY_SOURCE=2)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endfunction()
