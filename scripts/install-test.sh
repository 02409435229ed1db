#!/usr/bin/env bash
# The host programmer's road: builds the library alone (build/install),
# installs it into a temporary prefix, moves the installed tree elsewhere (an
# installation must work wherever it lies), then builds the host program of
# tests/install/host outside the source tree twice, once through the CMake
# package and once through pkg-config on a plain g++ command line, and runs
# both. Output is shown only when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

scripts/build.sh install

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
quietly "install" cmake --install build/install --prefix "$work/staged"
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
cp -r tests/install/host "$work/host"
mkdir "$work/scratch"
# The window layer picks Qt's offscreen platform itself when there is no
# display; the host must not rely on a display CI may have.
export QT_QPA_PLATFORM=offscreen

quietly "configure the host with find_package(Tresk)" \
  cmake -S "$work/host" -B "$work/host-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix"
quietly "build the host with find_package(Tresk)" cmake --build "$work/host-cmake"
# CMake gives the host an rpath to the installed library.
quietly "run the host built with find_package(Tresk)" "$work/host-cmake/tresk-host" "$work/scratch"

export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
read -r -a cflags <<<"$(pkg-config --cflags tresk)"
read -r -a libs <<<"$(pkg-config --libs tresk)"
quietly "build the host with pkg-config tresk" \
  g++ -Wall -Wextra -Werror "${cflags[@]}" -o "$work/tresk-host" "$work/host/Host.cpp" "${libs[@]}"
quietly "run the host built with pkg-config tresk" \
  env LD_LIBRARY_PATH="$(pkg-config --variable=libdir tresk)" "$work/tresk-host" "$work/scratch"
