# Sourced by the build and test scripts.

# ccache_flags: the CMake options that let ccache compile, when it is
# installed. Paths inside the repository are hashed relative to its root, so
# clones at other places share the cached objects.
ccache_flags=()
if command -v ccache >/dev/null; then
  ccache_flags=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi

# quietly <what> <command>...: runs the command with its output held back; when
# it fails, shows the output and ends the script.
quietly() {
  local what=$1 output status=0
  shift
  output=$(mktemp)
  "$@" >"$output" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    cat "$output" >&2
    rm -f "$output"
    echo "failed: $what" >&2
    exit "$status"
  fi
  rm -f "$output"
}
