#!/usr/bin/env bash
# Installs what the build needs, builds the optimised and the sanitizer
# flavour and runs every test in both, then runs the fuzz targets briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
for flavour in release asan; do
  scripts/build.sh "$flavour"
  echo "== tests ($flavour)"
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir "build/$flavour" --output-on-failure --parallel "$(nproc)" --timeout 300
done
echo "== fuzz targets"
scripts/fuzz.sh
