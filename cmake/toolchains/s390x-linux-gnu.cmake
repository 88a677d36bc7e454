# Linux on IBM Z (s390x), big-endian, built with Debian's cross compiler (g++-s390x-linux-gnu) to
# show that no reader takes a field in the host's byte order. The compression libraries are
# unpacked from Debian's s390x packages into COFFERLY_SYSROOT and linked statically; the tests run
# under qemu-user. scripts/cross/s390x-sysroot.sh makes that folder.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(CMAKE_C_COMPILER s390x-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER s390x-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE s390x-linux-gnu)
set(CMAKE_FIND_ROOT_PATH /usr/s390x-linux-gnu ${COFFERLY_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
# The emulated programs take COFFERLY_SYSROOT as their root, falling back to the host's files: it
# links /lib to the cross toolchain's C library, and holds a big-endian build of the C.UTF-8 locale,
# since the host's is little-endian and the s390x C library would fall back to ASCII on it.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-s390x -L ${COFFERLY_SYSROOT})
set(COFFERLY_DEB_ARCH s390x)
