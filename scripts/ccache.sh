# Sourced by the build scripts: ccache_flags holds the CMake options that let
# ccache compile, when it is installed. Paths inside the repository are hashed
# relative to its root, so clones at other places share the cached objects.
ccache_flags=()
if command -v ccache >/dev/null; then
  ccache_flags=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
