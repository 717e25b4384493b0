#!/usr/bin/env bash
# scripts/check-format.sh: fails when a C++ file of the tree is not formatted as the
# repository's .clang-format says (clang-format -i on the file mends it).
set -euo pipefail
cd "$(dirname "$0")/.."
find src service tests bench fuzz -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror
echo "format: every file as .clang-format says"
