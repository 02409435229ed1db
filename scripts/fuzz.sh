#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each one briefly over its
# committed corpus (fuzz/corpus/<format>/, named after the target). The run
# length per target is FUZZ_SECONDS (default 5, so that CI stays short). New
# inputs go to a scratch folder, so the committed corpus stays as it is;
# findings land in build/fuzz/artifacts/ and make the script fail. Warnings
# are errors here too, so clang's own warnings stop the build as gcc's do.
# The build's and the fuzzer's output are shown only when they fail; each
# target that ran clean gets one line.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

seconds=${FUZZ_SECONDS:-5}
build=build/fuzz

quietly "configure fuzz" cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 "${ccache_flags[@]}" \
  -DTRESK_BUILD_FUZZ=ON -DTRESK_WERROR=ON -DTRESK_BUILD_TESTS=OFF -DTRESK_BUILD_BENCHMARKS=OFF -DTRESK_BUILD_DEMO=OFF
quietly "build fuzz" cmake --build "$build" --parallel "$(nproc)"

mkdir -p "$build/artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for target in "$build"/fuzz/tresk_fuzz_*; do
  name=$(basename "$target")
  corpus=fuzz/corpus/${name#tresk_fuzz_}
  mkdir -p "$scratch/$name"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    quietly "fuzz $name" "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$name-" "$scratch/$name" "$corpus"
  echo "fuzz $name: clean for ${seconds}s over $corpus"
done
