# Sourced by the build scripts: sets the array "launcher" to the cmake arguments that compile
# through ccache, when ccache is installed and CCACHE_DIR names a cache that outlives the build
# folders (a machine that keeps one). Otherwise it stays empty: a cache that nothing reads again
# would only cost time and space, and ccache's default cache lies in the home folder.
launcher=()

if [ -n "${CCACHE_DIR:-}" ] && command -v ccache > /dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
