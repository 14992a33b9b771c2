#!/usr/bin/env bash
# Plays the spa through the headless runner, from a dirty face to a clean one, and checks
# the trace and the final node tree. Screenshots stay in $SPA_REPLAY_OUT when it is set.
set -eu
runner=$1 scenario=$2 assets=${3:-$(dirname "$1")/assets} here=$(dirname "$0")
work=${SPA_REPLAY_OUT:-$(mktemp -d)}
[ -n "${SPA_REPLAY_OUT:-}" ] || trap 'rm -rf "$work"' EXIT
mkdir -p "$work"
python3 "$here/spa_replay.py" "$scenario" >"$work/$scenario.txt"
( cd "$work" && "$runner" --seed 5 --assets "$assets" --script "$scenario.txt" --trace "$scenario.jsonl" \
    --writable "$work" 2>"$scenario.err" ) || { tail -5 "$work/$scenario.err"; exit 1; }
python3 "$here/spa_replay_check.py" "$scenario" "$work/$scenario.jsonl" "$work/spa-$scenario.json"
