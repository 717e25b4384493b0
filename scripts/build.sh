#!/usr/bin/env bash
# scripts/build.sh PRESET: configures (once) and builds a CMake preset.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
