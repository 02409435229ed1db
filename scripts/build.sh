#!/usr/bin/env bash
# Configures and builds one flavour of the project.
#   scripts/build.sh release   optimised build with tests, benchmarks and demo
#   scripts/build.sh asan      AddressSanitizer + UndefinedBehaviorSanitizer build with tests
set -euo pipefail
cd "$(dirname "$0")/.."

flavour=${1:-release}
case "$flavour" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DTRESK_BUILD_BENCHMARKS=ON) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESK_SANITIZE=ON -DTRESK_BUILD_DEMO=OFF) ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac

cmake -S . -B "build/$flavour" -G Ninja -DTRESK_WERROR=ON "${flags[@]}" >/dev/null
cmake --build "build/$flavour" --parallel "$(nproc)"
