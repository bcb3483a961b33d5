# Cross-compiling for 64-bit Windows with Debian's mingw-w64 toolchain
# (g++-mingw-w64-x86-64-posix) and the libraries that scripts/windows-deps.sh
# builds from Debian's own sources into one prefix, named by
# SKYFALL_WINDOWS_DEPS:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake \
#         -DSKYFALL_WINDOWS_DEPS=build-windows/deps/prefix \
#         -DSKYFALL_ART=OFF -DSKYFALL_ART_FROM=build/bin
#
# scripts/cross.sh windows installs all of it and does the rest.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The posix thread model: std::thread and std::mutex as on Linux.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The compiler's own runtime goes into each program, so a program needs no
# DLL of the toolchain beside it; the libraries' DLLs do lie beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "-static-libgcc -static-libstdc++ -Wl,-Bstatic,--whole-archive -lwinpthread \
-Wl,--no-whole-archive,-Bdynamic")

list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES SKYFALL_WINDOWS_DEPS)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${SKYFALL_WINDOWS_DEPS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads the prefix's descriptions alone: no host library is
# linked by mistake.
if(SKYFALL_WINDOWS_DEPS)
  set(ENV{PKG_CONFIG_LIBDIR} ${SKYFALL_WINDOWS_DEPS}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
  set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
endif()

# The programs built run on this machine under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR wine)
