#!/usr/bin/env bash
# Builds the game for another architecture and proves it there:
#   cross.sh arm64|windows
# windows is scripts/cross-windows.sh's. arm64 installs Debian's cross
# compiler, the architecture's SDL2 libraries through multiarch and qemu's user emulation (asking apt first, and
# refusing a plan that would remove anything), builds game-sim, game and the
# .deb in build-arm64/ with the artwork of the host build in build/ (made
# here if missing), plays the golden runs under qemu-aarch64-static, which
# must match the host's to the bit, and lints the package.
# Safe to run again: it installs only what is missing and builds in place.
# SKYFALL_HOST_BUILD names another host build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  arm64) arch=arm64 triplet=aarch64-linux-gnu emulator=qemu-aarch64-static ;;
  windows) exec bash scripts/cross-windows.sh ;;
  *) echo "usage: cross.sh arm64|windows" >&2; exit 2 ;;
esac
source scripts/cross-host.sh
missing_packages "g++-$triplet" "libsdl2-dev:$arch" "libsdl2-image-dev:$arch" qemu-user-static
if [ ${#missing[@]} -gt 0 ]; then
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${as_root[@]}" dpkg --add-architecture "$arch"
  fi
  "${as_root[@]}" apt-get update -qq
  # A library of one architecture must be the same version as the other's:
  # apt upgrades the host's copy to match, or, where it cannot, removes
  # packages. Nothing is taken away from this machine without asking.
  plan=$(apt-get install -s --no-install-recommends "${missing[@]}")
  if grep -q '^Remv' <<<"$plan"; then
    echo "cross.sh: installing ${missing[*]} would remove:" >&2
    grep '^Remv' <<<"$plan" >&2
    echo "cross.sh: not installing; bring those packages to the archive's versions first" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi

configure_host
cmake --build "$host" --target skyfall_artwork

build=build-$arch
# Both programs are asked for: a library missing for the architecture stops
# the configure and is named.
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="cmake/$triplet.cmake" \
  -DSKYFALL_SIM=ON -DSKYFALL_DESKTOP=ON -DSKYFALL_TESTS=OFF -DSKYFALL_BENCH=OFF -DSKYFALL_ART=OFF \
  -DSKYFALL_ART_FROM="$(cd "$host/bin" && pwd)" >/dev/null
cmake --build "$build"
for program in game-sim game; do
  readelf -h "$build/bin/$program" | grep -q "Machine: *AArch64" ||
    { echo "cross.sh: $build/bin/$program is not an $arch program" >&2; exit 1; }
done

echo "== golden runs on $arch under $emulator"
SKYFALL_EMULATOR=$emulator bash tests/golden/golden.sh check "$build/bin"

echo "== the $arch package"
rm -rf "$build/package"
mkdir -p "$build/package"
# dpkg-shlibdeps finds the architecture's libraries and objdump through
# the DEB_HOST_* variables dpkg-architecture sets.
(cd "$build/package" && CC=$triplet-gcc dpkg-architecture -a "$arch" -c \
   cpack -G DEB --config ../CPackConfig.cmake >cpack.log) ||
  { cat "$build/package/cpack.log" >&2; exit 1; }
deb=$(ls "$build"/package/skyfall_*_"$arch".deb)
bash tests/e2e/lint_package.sh "$deb" "$build/package"
echo "cross.sh: $arch: golden runs match, $(basename "$deb") lints clean"
