#!/usr/bin/env bash
# scripts/build.sh PRESET [TARGET...]: configures and builds a CMake preset
# (all of it, or only the named targets).
set -euo pipefail
cd "$(dirname "$0")/.."
# Compiler-cache entries name sources relative to this checkout, so that a fresh clone in any
# folder reuses what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=true
preset=${1:-default}
shift || true
cmake --preset "$preset" >/dev/null
if [ $# -gt 0 ]; then
  cmake --build --preset "$preset" --target "$@"
else
  cmake --build --preset "$preset"
fi
