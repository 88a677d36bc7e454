# Linux on 64-bit ARM, built with Debian's cross compiler (g++-aarch64-linux-gnu). Libraries come
# from Debian's arm64 packages installed beside the host's (multiarch); the tests run under
# qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
# The CMake files of the arm64 packages (Google Benchmark's) lie in the host's tree too.
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
# The emulated programs load every library from the host's own tree, where multiarch puts the arm64
# C library, libstdc++ and the compression libraries, so the dynamic loader and the C library come
# from one package. The cross toolchain's tree (/usr/aarch64-linux-gnu) holds an older build of the
# C library than Debian's libc6:arm64; a loader from the one with the other's libc.so.6 (which the
# host's loader cache names) hangs the child of every fork.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
set(COFFERLY_DEB_ARCH arm64)
