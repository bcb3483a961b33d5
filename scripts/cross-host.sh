# Sourced by the cross builds (cross.sh, cross-windows.sh): what both ask of
# this machine before they build for another one.

# The host's own tools: the artwork's generator, ImageMagick for the golden
# runs, lintian and appstream for the package.
bash scripts/deps.sh test

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# missing_packages NAME...: those of the named packages this machine lacks,
# in the array `missing`.
missing_packages() {
  missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}

# The host build whose artwork (and game-sim) a cross build takes,
# configured where it is not yet: SKYFALL_HOST_BUILD, or build/.
host=${SKYFALL_HOST_BUILD:-build}
configure_host() {
  if [ ! -f "$host/CMakeCache.txt" ]; then
    cmake -S . -B "$host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYFALL_TESTS=OFF \
      -DSKYFALL_BENCH=OFF >/dev/null
  fi
}
