#!/usr/bin/env bash
# Builds what is missing and starts the client.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
bash scripts/deps.sh "${BUILD_PACKAGES[@]}"
bash scripts/build.sh default
exec build/bin/orvandel "$@"
