# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler
# (g++-aarch64-linux-gnu) and the arm64 libraries installed beside the
# host's through multiarch (libsdl2-dev:arm64, libsdl2-image-dev:arm64):
#
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM=build/bin
#
# scripts/cross.sh arm64 installs all of it and does the rest.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# Multiarch puts the arm64 libraries in /usr/lib/aarch64-linux-gnu, beside
# the host's, and shares /usr/include: pkg-config reads only the arm64
# descriptions, so no host library is linked by mistake.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# Debian's name for the architecture, for the package.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
# The programs built run on this machine through qemu's user emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static)
