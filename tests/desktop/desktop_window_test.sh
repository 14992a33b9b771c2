#!/usr/bin/env bash
# The desktop game in a real window on a private Xvfb server: option errors, a replayed script
# (tap, back key, screenshot, dump, quit), the same replay as the headless runner's, and a
# short run without a script, fullscreen, shared pictures and her look across a restart.
# Arguments: the salon and salon-headless binaries, the PNG probe, the keep-loaded preload (see
# keep_loaded.cpp), the tests that need a display and the asset folder of the build (a
# stand-in is made if it does not exist yet).
set -u
salon_bin=$(realpath "$1") headless=$(realpath "$2") probe=$(realpath "$3")
keep_loaded=$(realpath "$4") display_tests=$(realpath "$5") assets=${6:+$(realpath -m "$6")}
work=$(mktemp -d)
mkdir -p "$work/desktop" "$work/headless"
. "$(dirname "$0")/xvfb.sh"
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
# Shared pictures go here, never into the Pictures folder of whoever runs the tests.
export XDG_PICTURES_DIR=$work/pictures
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
salon() { preloaded "$salon_bin" "$@"; }

expect_status() {  # expected-status description command...
  local want=$1 what=$2; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$what: exit $got, wanted $want ($(tail -c 400 "$work/err"))"
}

# Without the real asset pack the game draws nothing but black, so stand in for the two
# images the first screens show full-size: the splash picture and the main background.
if [ -z "$assets" ] || [ ! -f "$assets/Main_background.png" ]; then
  assets=$work/assets
  mkdir -p "$assets"
  "$probe" fill "$assets/Potrait.png" 540 720 60 180 120 || fail "fixture image"
  "$probe" fill "$assets/Main_background.png" 768 1024 200 120 160 || fail "fixture image"
fi

# Option errors come before any window opens.
expect_status 2 "unknown option" salon --assets "$assets" --bogus 1
grep -q "usage:" "$work/err" || fail "unknown option prints the usage"
expect_status 2 "bad window" salon --assets "$assets" --window 12by3
expect_status 2 "missing asset folder" salon --assets "$work/nowhere"
grep -q "asset folder" "$work/err" || fail "missing asset folder names the problem"
expect_status 2 "missing writable folder" salon --assets "$assets" --writable "$work/nowhere"
printf 'at 0 tap 10 10\nat 0.5 jump\n' >"$work/bad.txt"
expect_status 2 "malformed script" salon --assets "$assets" --script "$work/bad.txt"
grep -q ":2:" "$work/err" || fail "malformed script names line 2 ($(cat "$work/err"))"

start_xvfb "$work"

# A window wider than 3:4: the game is the middle 720 of its 1280 pixels, and the screen's own
# background goes on beside it.
cat >"$work/replay.txt" <<'SCRIPT'
at 1.8 back                 # main menu: the exit dialog, which a replay must not wait on
at 2.0 tap 384 60
at 2.3 screenshot shot.png
at 2.3 dump tree.json
at 2.4 quit
at 9 back                   # never reached
SCRIPT
start=$(date +%s.%N)
( cd "$work" && expect_status 0 "replay in a window" salon --assets "$assets" --window 1280x960 \
    --seed 5 --script replay.txt --trace trace.jsonl --writable "$work" )
cp "$work/err" "$work/replay.err"
end=$(date +%s.%N)
frames=$(sed -n 's/^salon: \([0-9]*\) frames drawn$/\1/p' "$work/replay.err")
if [ -z "$frames" ]; then
  fail "the frame count is printed at exit ($(tail -3 "$work/replay.err"))"
elif [ "$frames" -lt 120 ]; then
  fail "2.4 s of game time draws about 144 frames, got $frames"
else
  awk -v f="$frames" -v s="$start" -v e="$end" \
    'BEGIN { printf "desktop window: %d frames in %.2f s of wall time (%.0f per second)\n", f, e - s, f / (e - s) }'
fi
if [ -f "$work/shot.png" ]; then
  read -r w h lit x0 y0 x1 y1 < <("$probe" info "$work/shot.png")
  [ "$w x $h" = "1280 x 960" ] || fail "screenshot is the window's pixel size: $w x $h"
  [ "$lit" -ge $((1280 * 960 * 9 / 10)) ] || fail "screenshot shows the game and its background beside it: only $lit pixels not black"
  [ "$x0" -eq 0 ] && [ "$x1" -eq 1279 ] || fail "no black bars: drawing spans x $x0..$x1 of 0..1279"
else
  fail "screenshot written"
fi
grep -q '"kind":"scene"' "$work/tree.json" 2>/dev/null || fail "dump written"
grep -q '"event":"host","method":"showExitDialog"' "$work/trace.jsonl" || fail "back on the main menu asks for the exit dialog"
grep -q "dialog not shown" "$work/replay.err" || fail "the replay logs the dialog instead of showing it"
! grep -q '"t":9' "$work/trace.jsonl" || fail "quit ends the replay"

# The window replays exactly: the same seed and script give the headless runner's frame.
cat >"$work/same.txt" <<'SCRIPT'
at 2.0 drag 150 300 600 700 0.4
at 2.8 tap 384 900
at 3.0 screenshot same.png
SCRIPT
( cd "$work/desktop" && expect_status 0 "replay for comparison" salon --assets "$assets" --seed 3 \
    --script ../same.txt --writable "$work" )
( cd "$work/headless" && expect_status 0 "headless replay" preloaded "$headless" --assets "$assets" --seed 3 \
    --script ../same.txt --writable "$work" )
# The window's framebuffer and the runner's texture round some blends apart by a level; a
# frame early or late differs by far more where anything moves.
if read -r different most < <("$probe" diff "$work/desktop/same.png" "$work/headless/same.png"); then
  [ "$most" -le 2 ] || fail "the window shows another frame than the headless runner ($different pixels differ, by up to $most)"
else
  fail "screenshots of the same replay to compare"
fi

# No audio device: the game is silent and the rest is the same, screen for screen and
# sound request for sound request, as the headless runner's tour.
tour=$(dirname "$0")/../runner/tour.txt
# Both start from no kept look: the replays before left a girl chosen, and the tour another.
rm -f "$work/look.txt"
( cd "$work/desktop" && SDL_AUDIODRIVER=no-such-device expect_status 0 "tour without audio" \
    salon --assets "$assets" --seed 3 --script "$(realpath "$tour")" --trace silent.jsonl --writable "$work" )
grep -q "no audio device" "$work/err" || fail "the missing audio device is told ($(grep -m1 audio "$work/err"))"
rm -f "$work/look.txt"
( cd "$work/headless" && expect_status 0 "headless tour" preloaded "$headless" --assets "$assets" \
    --seed 3 --script "$(realpath "$tour")" --trace tour.jsonl --writable "$work" )
if ! cmp -s <(grep -v '"event":"log"' "$work/desktop/silent.jsonl") \
            <(grep -v '"event":"log"' "$work/headless/tour.jsonl"); then
  fail "without audio the tour differs from the headless one: $(diff <(grep -v '"event":"log"' "$work/desktop/silent.jsonl") <(grep -v '"event":"log"' "$work/headless/tour.jsonl") | head -3)"
fi

# Without a script: live play until the window is closed (SDL turns SIGTERM into the same
# quit event), dialogs off, the XDG data folder made.
mkdir -p "$work/xdg"
XDG_DATA_HOME=$work/xdg SALON_NO_DIALOGS=1 LD_PRELOAD=$keep_loaded${LD_PRELOAD:+:$LD_PRELOAD} \
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 \
  "$salon_bin" --assets "$assets" --trace "$work/live.jsonl" 2>"$work/live.err" &
live=$!
for _ in $(seq 300); do grep -q '"name":"MainScreen"' "$work/live.jsonl" 2>/dev/null && break; sleep 0.1; done
kill -TERM "$live"
for _ in $(seq 300); do kill -0 "$live" 2>/dev/null || break; sleep 0.1; done
kill -0 "$live" 2>/dev/null && { fail "the game ignores being closed"; kill -KILL "$live"; }
wait "$live"
status=$?
[ "$status" -eq 0 ] || fail "closing the window quits cleanly: exit $status ($(tail -c 400 "$work/live.err"))"
grep -q '"name":"MainScreen"' "$work/live.jsonl" || fail "live play reaches the main menu"
grep -q "^salon: [1-9][0-9]* frames drawn" "$work/live.err" || fail "live play draws frames"
[ -d "$work/xdg/beauty-salon" ] || fail "the writable folder defaults to \$XDG_DATA_HOME/beauty-salon"

# Fullscreen fills the 1280 x 1024 display: the surface is its middle 576 columns, and
# toggled twice the window has its old size again.
# Each in a process of its own, as the game opens one window a life: SDL's video does not
# always start again in the same process.
for test in $("$display_tests" --gtest_list_tests | awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }'); do
  preloaded "$display_tests" --gtest_filter="$test" >"$work/display.out" 2>&1 ||
    fail "$test: $(grep -A6 'Failure' "$work/display.out" | head -12)"
done
printf 'at 1.0 screenshot full.png\nat 1.1 quit\n' >"$work/full.txt"
( cd "$work" && expect_status 0 "a replay started fullscreen" salon --assets "$assets" --fullscreen \
    --seed 5 --script full.txt --writable "$work" )
if read -r w h lit x0 y0 x1 y1 < <("$probe" info "$work/full.png" 2>/dev/null); then
  [ "$w x $h" = "1280 x 1024" ] || fail "--fullscreen fills the display: the frame is $w x $h"
  # Xvfb without a window manager may leave the window's pixels at their old size, so only
  # the space left of the 3:4 game is looked at: the screen's background, not black.
  [ "$x0" -eq 0 ] || fail "fullscreen shows the screen's background beside the game: drawing starts at x $x0"
else
  fail "screenshot of the fullscreen replay"
fi

# Share twice in the spa: two pictures in the pictures folder, each named in its dialog; with
# no pictures folder the picture stays in the writable folder and the dialog says so.
cat >"$work/share.txt" <<'SCRIPT'
at 1.6 tap 595 200          # a girl
at 2.6 tap 142 300          # the spa
at 4.0 tap 64 947           # the gear
at 5.2 tap 412 947          # share
at 6.0 tap 412 947          # and again
at 6.5 quit
SCRIPT
mkdir -p "$work/pictures" "$work/share"
( cd "$work/share" && expect_status 0 "sharing twice" salon --assets "$assets" --seed 5 \
    --script ../share.txt --writable "$work/share" )
copies=("$work/pictures/Beauty Salon "*.png)
if [ "${#copies[@]}" -ne 2 ] || [ ! -f "${copies[0]}" ]; then
  fail "two shares give two pictures: $(ls "$work/pictures")"
else
  for copy in "${copies[@]}"; do
    grep -qF "pictures folder as $copy" "$work/err" || fail "a dialog names '$copy'"
  done
  # The newest by time: two shares within one second are named "... 10-15-42.png" and
  # "... 10-15-42 (2).png", which a glob sorts the other way round.
  last=$(ls -t "${copies[@]}" | head -1)
  cmp -s "$last" "$work/share/Image_Save.png" || fail "the last copy is the last picture saved"
fi
( cd "$work/share" && XDG_PICTURES_DIR=$work/no-pictures expect_status 0 "sharing without a pictures folder" \
    salon --assets "$assets" --seed 5 --script ../share.txt --writable "$work/share" )
grep -qF "stayed where the game saved it: $work/share/Image_Save.png" "$work/err" ||
  fail "without a pictures folder the dialog says where the picture stayed ($(grep -m1 dialog "$work/err"))"
[ ! -e "$work/no-pictures" ] || fail "no pictures folder is made"

# Her look across a restart, in the game's own folder: hair 2 chosen in makeup, and the next
# start's menu shows her with it. Only the real pack has the makeup screen to choose in.
if [ "$assets" != "$work/assets" ]; then
  cat >"$work/hair.txt" <<'SCRIPT'
at 2.5 tap 640 450          # a girl
at 4.5 tap 682 565          # the makeup house
at 6.2 tap 189 161          # the hair button
at 6.9 tap 725 634          # hair 2
at 7.6 quit
SCRIPT
  printf 'at 1.7 quit\n' >"$work/again.txt"
  mkdir -p "$work/xdg-look"
  ( cd "$work" && XDG_DATA_HOME=$work/xdg-look expect_status 0 "choosing a hair" salon \
      --assets "$assets" --seed 5 --script hair.txt )
  grep -qx "Hair 2" "$work/xdg-look/beauty-salon/look.txt" 2>/dev/null ||
    fail "the hair is kept in \$XDG_DATA_HOME/beauty-salon/look.txt"
  ( cd "$work" && XDG_DATA_HOME=$work/xdg-look expect_status 0 "the next start" salon \
      --assets "$assets" --seed 5 --script again.txt --trace again.jsonl )
  grep '"name":"MainScreen"' "$work/again.jsonl" | grep -q '"Hair":2,' ||
    fail "the next start's menu shows her hair 2: $(grep -m1 '"name":"MainScreen"' "$work/again.jsonl")"
fi

[ "$failures" -eq 0 ] && echo "desktop window: all checks passed"
exit $((failures > 0))
