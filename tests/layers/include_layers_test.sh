#!/usr/bin/env bash
# The layers call down only: every project include in a folder names that folder or one below.
set -euo pipefail
root="${1:?usage: include_layers_test.sh SOURCE_DIR}"
cd "$root"

# folder: the folders its files may include from
declare -A allowed=(
  [engine]="engine"
  [platform]="engine platform"
  [widgets]="engine widgets"
  [game]="engine platform widgets game"
)

failures=0
for layer in engine platform widgets game; do
  while IFS= read -r line; do
    file=${line%%:*}
    [[ $line =~ \#include\ \"([^/\"]+)/ ]] || continue
    target=${BASH_REMATCH[1]}
    if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
      echo "$file includes from $target/, above $layer/"
      failures=$((failures + 1))
    fi
  done < <(grep -rnE '^#include "[^/"]+/' --include='*.h' --include='*.cpp' "$layer" || true)
done

if [ "$failures" -gt 0 ]; then
  echo "$failures includes point up"
  exit 1
fi
echo "every include of engine/, platform/, widgets/ and game/ points down"
