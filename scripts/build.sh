#!/usr/bin/env bash
# Configures and builds one build folder. Usage: scripts/build.sh [--sanitize] [TARGET...]
# Without targets it builds everything: the program, the stand-in, the tests and the benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

dir=build
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--sanitize" ]; then
    dir=build-asan
    flags=(-DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_BUILD_BENCH=OFF)
    shift
fi
# CI runs no debugger: the plain build goes without debugging info and the sanitizer build keeps only the line
# tables its reports need. That saves about a quarter of the plain build's compile time.
if [ -n "${CI:-}" ]; then
    flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_CXX_FLAGS_DEBUG="-g1")
fi

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
cmake --build "$dir" -j "${QV_JOBS:-$(nproc)}" ${1:+--target "$@"}
