#!/usr/bin/env bash
# Checks the include directions of the layers and the formatting, builds everything and runs
# every test (unit, GUI offscreen, service, end to end), then the
# unit and GUI tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
bash scripts/check-layers.sh
bash scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh default
ctest --preset default
bash scripts/build.sh asan
ctest --preset asan
