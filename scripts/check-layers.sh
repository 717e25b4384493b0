#!/usr/bin/env bash
# scripts/check-layers.sh [SRC_DIR]: fails when a file of the client includes a header of a
# higher layer. Each layer may include its own headers and those of the layers listed for it.
set -euo pipefail
cd "$(dirname "$0")/.."
src=${1:-src}

declare -A allowed=(
  [json]="json"
  [platform]="platform"
  [toolkit]="json platform toolkit"
  [net]="json platform net"
  [shell]="json platform toolkit net shell"
  [ui]="json platform toolkit net shell ui"
  [pages]="json platform toolkit net shell ui pages"
  [app]="json platform toolkit net shell ui pages app"
)

status=0
while IFS= read -r file; do
  rel=${file#"$src"/}
  layer=${rel%%/*}
  [ "$layer" = "$rel" ] && continue # files at the top of src belong to no layer
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "$file: folder '$layer' is not a known layer" >&2
    status=1
    continue
  fi
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    target=${header%%/*}
    [ "$target" = "$header" ] && continue # a header beside the file
    [ -z "${allowed[$target]+set}" ] && continue # not one of ours
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "$file: $layer may not include $header" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

[ $status -eq 0 ] && echo "layers: every include points downward"
exit $status
