#!/usr/bin/env bash
# Every asset broken in turn, one per run: missing, cut short or empty (the kind goes round).
# Each run must tour every screen, exit cleanly and log the broken file at most once (exactly
# once when it is missing and the tour asked for it).
#   asset_sweep_test.sh RUNNER ASSET_DIR [EVERY_NTH]
# SALON_TEST_SCALE percent of the files (every Nth, spread over the pack; default all).
set -u
runner=$(realpath "$1") assets=$(realpath "$2") every=${3:-1}
# SALON_TEST_SCALE (percent, from scripts/test) breaks fewer files on a small machine.
scale=${SALON_TEST_SCALE:-100}
[ "$scale" -ge 1 ] && [ "$scale" -le 100 ] 2>/dev/null || scale=100
every=$(((every * 100 + scale - 1) / scale))
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The unbroken tour, to know which files it asks for.
( cd "$work" && "$runner" --assets "$assets" --seed 3 --script "$here/tour.txt" \
    --trace base.jsonl --writable "$work" 2>/dev/null ) || { echo "FAIL: the unbroken tour"; exit 1; }
screens="SplashScreen MainScreen Level_Screen Spa_View Mackup_view DressUp_View"

# The tour reaches a screen by tapping a picture: without that picture there is nothing to tap,
# so the screen behind it is excused, and so are the later ones (the tour's back keys then
# lead elsewhere).
behind() {
  case $1 in
    Main_Char2.png) echo "Level_Screen Spa_View Mackup_view DressUp_View" ;;
    Level_spa_home.png) echo "Spa_View Mackup_view DressUp_View" ;;
    Level_makeup_home.png) echo "Mackup_view DressUp_View" ;;
    Level_dress_up_homke.png) echo DressUp_View ;;
  esac
}

one() {  # "index<TAB>file"
  local i=${1%%$'\t'*} file=${1#*$'\t'}
  local dir="$work/run$i" kind
  mkdir -p "$dir"
  cp -al "$assets" "$dir/assets"
  rm "$dir/assets/$file"
  case $(((i / every) % 3)) in
    0) kind=missing ;;
    1) kind=truncated; head -c "$(( $(stat -c %s "$assets/$file") / 2 ))" "$assets/$file" >"$dir/assets/$file" ;;
    2) kind=empty; : >"$dir/assets/$file" ;;
  esac
  # A small window draws the same scenes at a fraction of the cost.
  ( cd "$dir" && LP_NUM_THREADS=1 timeout 60 "$runner" --window 135x240 --assets "$dir/assets" --seed 3 --script "$here/tour.txt" \
      --trace trace.jsonl --writable "$dir" >/dev/null 2>&1 )
  local status=$? problem=""
  [ $status -eq 0 ] || problem="exit $status"
  local excused
  excused=" $(behind "$file") "
  for s in $screens; do
    [[ $excused == *" $s "* ]] && continue
    grep -q "\"name\":\"$s\"" "$dir/trace.jsonl" 2>/dev/null || problem="$problem; $s not reached"
  done
  local lines
  lines=$(grep '"event":"log"' "$dir/trace.jsonl" 2>/dev/null | grep -cF "$file")
  [ "$lines" -le 1 ] || problem="$problem; $lines log lines"
  [ "$kind" != missing ] || [ "$lines" -eq 1 ] || ! grep -qF "\"$file\"" "$work/base.jsonl" ||
    problem="$problem; not logged"
  [ -z "$problem" ] && rm -rf "$dir" && return 0
  echo "FAIL: $file $kind: $problem"
}
export -f one behind
export work runner here screens assets every

# The other girls' own pictures are left whole: the tour plays the girl of a fresh look, who
# never asks for them, and a broken one loads as any broken picture does.
others='(~girl[13][.]|-girl[13]-)'
find "$assets" -maxdepth 1 -type f -printf '%f\n' | grep -Ev "$others" | sort | awk -v every="$every" \
  '(NR - 1) % every == 0 { printf "%d\t%s\n", NR - 1, $0 }' |
  xargs -d '\n' -P "$(nproc 2>/dev/null || echo 2)" -n 1 bash -c 'one "$0"' >"$work/failures"
n=$(find "$assets" -maxdepth 1 -type f -printf '%f\n' | grep -Evc "$others")
if [ -s "$work/failures" ]; then
  sort "$work/failures" | head -40
  echo "$(wc -l <"$work/failures") of $((n / every)) broken assets failed the tour"
  exit 1
fi
echo "asset sweep: $(( (n + every - 1) / every )) assets broken in turn, every tour whole"
