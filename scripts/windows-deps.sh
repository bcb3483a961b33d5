#!/usr/bin/env bash
# The libraries the Windows build links, built from the running Debian
# release's own source packages with the mingw toolchain:
#   windows-deps.sh PREFIX
# fetches each with apt-get source through a deb-src list of its own, made
# from apt's configuration (the archive and suites the machine installs
# from; the machine's own lists stay as they are), which checks the .dsc
# against the archive's signed index and each tarball against the .dsc
# (dpkg-source), and builds it into PREFIX. A library built once is not
# built again: PREFIX/built/ keeps a mark for each .dsc.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
prefix=$(mkdir -p "$1" && cd "$1" && pwd)
work=$(dirname "$prefix")
toolchain=$root/cmake/x86_64-w64-mingw32.cmake
jobs=$(nproc)

# The source packages, in the order they build: each links those before it.
packages=(zlib libpng1.6 libjpeg-turbo libsdl2 libsdl2-image googletest)

apt_private=()
private_apt() {
  [ ${#apt_private[@]} -eq 0 ] || return 0
  local dir=$work/apt
  mkdir -p "$dir/lists/partial" "$dir/cache/archives/partial"
  apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)' \
      'Identifier: Packages' | sort -u | sed -n 's/^deb /deb-src /p' >"$dir/sources.list"
  apt_private=(-o "Dir::Etc::SourceList=$dir/sources.list" -o Dir::Etc::SourceParts=/dev/null
               -o "Dir::State::Lists=$dir/lists" -o "Dir::Cache=$dir/cache")
  apt-get -qq "${apt_private[@]}" update
}

# The folder of a package's unpacked source, fetched and checked once.
fetch() {
  local package=$1 src=$work/src
  mkdir -p "$src"
  if ! ls "$src/${package}"_*.dsc >/dev/null 2>&1; then
    private_apt
    (cd "$src" && apt-get -qq "${apt_private[@]}" source "$package" >"$src/$package.log" 2>&1) ||
      { cat "$src/$package.log" >&2; exit 1; }
  fi
  local dsc version
  dsc=$(ls "$src/${package}"_*.dsc)
  version=$(sed -n 's/^Version: \([0-9]*:\)\{0,1\}//p' "$dsc")
  echo "$src/$package-${version%-*}"
}

cmake_package() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DSKYFALL_WINDOWS_DEPS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release "$@" >"$work/build/$name.log" 2>&1 &&
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/build/$name.log" 2>&1 &&
  cmake --install "$work/build/$name" >>"$work/build/$name.log" 2>&1 ||
    { tail -40 "$work/build/$name.log" >&2; echo "windows-deps.sh: $name failed" >&2; exit 1; }
}

# zlib's CMake build needs the Windows resource file Debian's source leaves
# out; its own configure makes the static library, which libpng takes in.
zlib_package() {
  local source=$1 dir=$work/build/zlib
  rm -rf "$dir" && cp -r "$source" "$dir"
  (cd "$dir" && CHOST=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix \
     AR=x86_64-w64-mingw32-ar RANLIB=x86_64-w64-mingw32-ranlib \
     ./configure --static --prefix="$prefix" && make -j "$jobs" && make install) \
    >"$dir.log" 2>&1 || { tail -40 "$dir.log" >&2; echo "windows-deps.sh: zlib failed" >&2; exit 1; }
}

build() {
  local package=$1 source=$2
  case $package in
    zlib) zlib_package "$source" ;;
    libpng1.6) cmake_package libpng "$source" -DPNG_SHARED=ON -DPNG_STATIC=OFF -DPNG_TESTS=OFF \
                 -DPNG_EXECUTABLES=OFF ;;
    # With its SIMD code, assembled by nasm, as Debian builds it for amd64.
    libjpeg-turbo) cmake_package libjpeg-turbo "$source" -DENABLE_SHARED=ON -DENABLE_STATIC=OFF \
                     -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DREQUIRE_SIMD=ON ;;
    libsdl2) cmake_package sdl2 "$source" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF ;;
    # JPEG through libjpeg-turbo and PNG through libpng, linked, not loaded
    # at run time, and not stb_image: the pixels of Debian's own build.
    libsdl2-image) cmake_package sdl2-image "$source" -DSDL2IMAGE_VENDORED=OFF \
                     -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF \
                     -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=ON \
                     -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
                     -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF ;;
    # For the test suites, which run under Wine.
    googletest) cmake_package googletest "$source" -DBUILD_GMOCK=OFF ;;
  esac
}

mkdir -p "$prefix/built" "$work/build"
for package in "${packages[@]}"; do
  if ls "$prefix/built/${package}"_*.dsc >/dev/null 2>&1; then continue; fi
  source=$(fetch "$package")
  echo "windows-deps.sh: building $(basename "$source")"
  build "$package" "$source"
  cp "$work/src/${package}"_*.dsc "$prefix/built/"
done
