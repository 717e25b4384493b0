#!/usr/bin/env bash
# Builds everything and runs every test (unit, GUI offscreen, end to end).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
bash scripts/build.sh default
export QT_QPA_PLATFORM=offscreen
ctest --preset default
