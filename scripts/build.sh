#!/usr/bin/env bash
# Configures and builds one flavour of the project, in build/<flavour>.
#   scripts/build.sh release   optimised build with tests, benchmarks and demo
#   scripts/build.sh asan      AddressSanitizer + UndefinedBehaviorSanitizer build with tests
#   scripts/build.sh tsan      ThreadSanitizer build with tests
#   scripts/build.sh install   the library alone, for installing
# The build's own output is shown only when it fails. ccache, when installed,
# keeps objects of unchanged files from one build to the next.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

flavour=${1:-release}
only_tests=(-DTRESK_BUILD_BENCHMARKS=OFF -DTRESK_BUILD_DEMO=OFF)
case "$flavour" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DTRESK_BUILD_BENCHMARKS=ON) ;;
  asan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESK_SANITIZE=ON "${only_tests[@]}") ;;
  tsan)    flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRESK_SANITIZE_THREADS=ON "${only_tests[@]}") ;;
  install) flags=(-DCMAKE_BUILD_TYPE=Release -DTRESK_BUILD_TESTS=OFF "${only_tests[@]}") ;;
  *) echo "unknown build flavour: $flavour" >&2; exit 2 ;;
esac

quietly "configure $flavour" cmake -S . -B "build/$flavour" -G Ninja -DTRESK_WERROR=ON "${flags[@]}" "${ccache_flags[@]}"
quietly "build $flavour" cmake --build "build/$flavour" --parallel "$(nproc)"
