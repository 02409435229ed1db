#!/usr/bin/env bash
# Continuous integration's test run. Installs what the build needs, then:
# every test in the optimised build and under AddressSanitizer +
# UndefinedBehaviorSanitizer; the tests that use threads (those with "Thread"
# in their name) under ThreadSanitizer; the install test (a host program built
# against the installed library); each fuzz target briefly. Build output and
# the output of passing tests are held back; each step gets one line, and the
# last line sums up the run. Exits non-zero when anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1
summary=()
failures=0
# A command that ctest is started under.
launcher=()

# count <status> <results file>: the test cases of a JUnit file with that status.
count() { grep -c "<testcase .*status=\"$1\"" "$2" || true; }

# run_tests <flavour> [<ctest options>...]: builds the flavour and runs its
# tests; shows the output of those that fail.
run_tests() {
  local flavour=$1
  shift
  scripts/build.sh "$flavour"
  local results=$PWD/build/$flavour/test-results.xml log=$PWD/build/$flavour/test-output.log
  rm -f "$results"
  if ! "${launcher[@]}" ctest --test-dir "build/$flavour" --output-on-failure --output-junit "$results" --no-tests=error \
       --parallel "$(nproc)" --timeout 300 "$@" >"$log" 2>&1; then
    failures=$((failures + 1))
    grep -vE '^ *(Start +[0-9]+:|[0-9]+/[0-9]+ Test +#[0-9]+: .*( Passed|\*\*\*Skipped) +[0-9.]+ sec$)' "$log" >&2 || true
  fi
  local run=0 passed=0 failed=0 skipped=0
  if [ -f "$results" ]; then
    passed=$(count run "$results")
    failed=$(count fail "$results")
    skipped=$(count notrun "$results")
    run=$((passed + failed + skipped))
  fi
  summary+=("$flavour $run run, $passed passed, $failed failed, $skipped skipped")
  echo "tests ($flavour): $run run, $passed passed, $failed failed, $skipped skipped"
}

run_tests release
run_tests asan
# ThreadSanitizer maps its shadow memory at fixed places, which a kernel that
# randomises more address bits than the runtime expects may already have
# used; without address-space randomisation the mappings always fit.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  launcher=(setarch "$(uname -m)" -R)
fi
run_tests tsan -R Thread
launcher=()

if scripts/install-test.sh; then
  summary+=("install test passed")
else
  failures=$((failures + 1))
  summary+=("install test FAILED")
fi
echo "${summary[-1]}"

if scripts/fuzz.sh; then
  fuzz_targets=$(find build/fuzz/fuzz -maxdepth 1 -name 'tresk_fuzz_*' -type f -executable | wc -l)
  summary+=("$fuzz_targets fuzz targets run clean")
else
  failures=$((failures + 1))
  summary+=("fuzzing FAILED")
fi

joined=$(printf '%s; ' "${summary[@]}")
echo "summary: ${joined%; }"
[ "$failures" -eq 0 ]
