# Cross build for aarch64-linux-gnu with Debian's cross compiler
# (g++-aarch64-linux-gnu); the programs and tests run under qemu-user:
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/aarch64-linux-gnu.cmake \
#     -DTRUMBEL_CORE_ONLY=ON -DBUILD_TESTING=ON
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The target's libraries and headers; the build machine's programs.
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
# With Debian's arm64 packages (Qt) installed beside the machine's own by
# dpkg multiarch, their libraries and CMake files lie under / as well, in
# the aarch64-linux-gnu folders (scripts/build-arm64-package).
if(TRUMBEL_ARM64_MULTIARCH)
  list(APPEND CMAKE_FIND_ROOT_PATH /)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs (and the test discovery, which lists a test program's
# cases by running it) go through qemu-user with the target's C library.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
