#!/usr/bin/env bash
# A child at the screen: the headless runner's monkey, several seeds side by side. Each run
# must end cleanly (no crash, no sanitizer report, no leak) and reach every screen. A failing
# run is cut down to the shortest prefix of its input script that still fails, which is kept
# as a replayable script and printed with its seed.
#   monkey_test.sh RUNNER ASSETS EVENTS_PER_SEED SEED...
# The events are never cut on a small machine: a shorter child does not reach every screen.
# MONKEY_RUNNER_FLAGS adds runner options (--streaming: then a shrunk script may not fail
# again, as frame timing depends on the machine); MONKEY_SCREENS is how many screens each run
# must reach (default all 6: with streaming, when screens come depends on the machine too).
set -u
runner=$(realpath "$1") assets=$(realpath "$2") events=$3
shift 3
keep=${MONKEY_KEEP:-$PWD}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {  # seed script-in|-monkey out-dir
  local seed=$1 dir=$2
  # Each try starts from an empty folder: a look an earlier try kept would change the replay.
  rm -rf "$dir"
  mkdir -p "$dir"
  ( cd "$dir" && LP_NUM_THREADS=1 timeout 1800 "$runner" --window 135x240 --assets "$assets" \
      --seed "$seed" --writable "$dir" ${MONKEY_RUNNER_FLAGS:-} "${@:3}" >"$dir/out.txt" 2>"$dir/err.txt" )
}

monkey() {  # seed
  local seed=$1 dir="$work/seed$1"
  run "$seed" "$dir" --monkey "$events" --monkey-script "$dir/monkey.txt"
  local status=$?
  if [ $status -ne 0 ]; then
    echo "FAIL seed $seed: exit $status"
    return
  fi
  local reached
  reached=$(grep -o "screens reached [0-9]*" "$dir/out.txt" | awk '{print $3}')
  [ "${reached:-0}" -ge "${MONKEY_SCREENS:-7}" ] || echo "FAIL seed $seed: $(grep reached "$dir/out.txt")"
  grep -q "question asked [0-9]* times, got past 0$" "$dir/out.txt" ||
    echo "FAIL seed $seed: $(grep question "$dir/out.txt")"
  grep "^monkey:" "$dir/out.txt" | sed "s/^/  /"
}
export -f run monkey
export runner assets events work MONKEY_RUNNER_FLAGS MONKEY_SCREENS

printf '%s\n' "$@" | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c 'monkey {}' >"$work/report"
cat "$work/report"
failed=0
for seed in $(grep -o "^FAIL seed [0-9]*" "$work/report" | awk '{print $3}' | sort -u); do
  failed=1
  script="$work/seed$seed/monkey.txt"
  lines=$(wc -l <"$script")
  # The shortest prefix that still fails: replays are exact for a seed, so halving works.
  lo=0 hi=$lines
  while [ $((hi - lo)) -gt 1 ]; do
    mid=$(((lo + hi) / 2))
    head -n "$mid" "$script" >"$work/prefix.txt"
    if run "$seed" "$work/try" --script "$work/prefix.txt" && ! grep -q "Sanitizer" "$work/try/err.txt"; then
      lo=$mid
    else
      hi=$mid
    fi
  done
  repro="$keep/monkey-seed$seed-repro.txt"
  head -n "$hi" "$script" >"$repro"
  echo "seed $seed fails after $hi of $lines input lines; replay:"
  echo "  salon-headless --seed $seed --window 135x240 --script $repro"
  tail -3 "$repro"
  tail -20 "$work/seed$seed/err.txt"
done
exit $failed
