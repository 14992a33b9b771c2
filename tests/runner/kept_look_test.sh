#!/usr/bin/env bash
# Her look across a restart: the makeup replay, then kept_look_replay.txt twice on the same
# writable folder. The second run finds her as she left her, in makeup and in dress-up, until
# the menu visited again resets her; the third run finds that reset kept.
#   kept_look_test.sh RUNNER ASSETS
set -u
runner=$(realpath "$1") assets=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
SALON_REPLAY_KEEP=$(mktemp -d)
export SALON_REPLAY_KEEP
trap 'rm -rf "$SALON_REPLAY_KEEP"' EXIT
made="Hair=2 EyeBall=3 EyeBro=2 EyeLinar=1 EyeLashe=2 Earing=5 Blusher=4 EyeShadow=3 Lipstick=3"
start="Hair=8 EyeBall=0 EyeBro=1 EyeLinar=0 EyeLashe=1 Earing=0 Blusher=0 EyeShadow=0 Lipstick=8"
replay() { "$here/replay_look_test.sh" "$runner" "$assets" "$@" || exit 1; }

replay "$here/makeup_replay.txt" Level_Screen $made
grep -qx "Lipstick 3" "$SALON_REPLAY_KEEP/look.txt" || { echo "FAIL: look.txt holds her look"; exit 1; }
replay "$here/kept_look_replay.txt" SplashScreen $made MainScreen $start Mackup_view $made \
  DressUp_View $made Dress_Top=1 Dress_Botum=1 Full_Dress=0 Shous=1
first_menu=$(grep -m1 '"name":"MainScreen"' "$SALON_REPLAY_KEEP/trace.jsonl")
[[ $first_menu == *'"Hair":2,'* ]] || { echo "FAIL: the first menu keeps her look: $first_menu"; exit 1; }
replay "$here/kept_look_replay.txt" SplashScreen $start Mackup_view $start
echo "kept look: all checks passed"
