#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: every installed file where the desktop looks for
# it, the menu entry and the metadata as their validators want them, the icons at their
# sizes, and the installed game playing from another folder exactly as the build tree's does.
# Arguments: the build folder, the build tree's salon, the PNG probe, the keep-loaded preload,
# the application id and the icon sizes.
#
# With SALON_TRY_DEB=FILE (as root, on a machine to try it on: scripts/package --try), the
# same checks on the package installed by apt-get, which is then purged: nothing of it stays.
set -u
deb=${SALON_TRY_DEB:+$(realpath "$SALON_TRY_DEB")}
build=$(realpath "$1") salon_bin=$(realpath "$2") probe=$(realpath "$3") keep_loaded=$(realpath "$4")
app_id=$5
shift 5
icon_sizes=("$@")
work=$(mktemp -d)
. "$(dirname "$0")/../desktop/xvfb.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
purge() {
  [ -n "$deb" ] || return 0
  DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq beauty-salon >"$work/purge.log" 2>&1 ||
    fail "apt-get purge: $(tail -3 "$work/purge.log")"
  ! dpkg -L beauty-salon >/dev/null 2>&1 || fail "dpkg still knows the package after the purge"
  while read -r path; do
    [ -d "$path" ] || [ ! -e "$path" ] || fail "left after the purge: $path"
  done <"$work/files"
  [ ! -e /usr/share/beauty-salon ] || fail "left after the purge: /usr/share/beauty-salon"
  deb=
}
cleanup() {
  stop_xvfb
  purge
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "$deb" ]; then
  prefix=/usr
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1 ||
    { echo "FAIL: apt-get install: $(tail -5 "$work/install.log")"; exit 1; }
  dpkg -L beauty-salon >"$work/files"
else
  prefix=$work/usr
  cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    { echo "FAIL: cmake --install: $(tail -5 "$work/install.log")"; exit 1; }
fi
game=$prefix/bin/beauty-salon
share=$prefix/share
[ -x "$game" ] || fail "the game is installed as bin/beauty-salon"
[ ! -e "$prefix/bin/assets" ] || fail "no asset folder beside the installed binary"
built_assets=$(find "$build/bin/assets" -type f -not -path '*/.stamps/*' | wc -l)
installed_assets=$(find "$share/beauty-salon" -type f | wc -l)
[ "$installed_assets" -eq "$built_assets" ] ||
  fail "share/beauty-salon holds the asset pack: $installed_assets files, the build has $built_assets"
[ ! -e "$share/beauty-salon/.stamps" ] || fail "the build's stamps stay in the build"

desktop_file=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$desktop_file" >"$work/out" 2>&1 || fail "desktop-file-validate: $(cat "$work/out")"
grep -qx 'Categories=Game;KidsGame;' "$desktop_file" || fail "the menu entry is a game for children"
grep -qx 'Exec=beauty-salon' "$desktop_file" || fail "the menu entry starts beauty-salon"
appstreamcli validate --no-net "$metainfo" >"$work/out" 2>&1 || fail "appstreamcli validate: $(cat "$work/out")"
grep -q '<content_rating type="oars-1.1">' "$metainfo" || fail "the metadata has an OARS rating"
[ "$(grep -c '<caption>' "$metainfo")" -eq 2 ] || fail "the metadata has two screenshot captions"
# In the family's language too, in the fields every menu and store reads.
grep -qx 'Name\[ar\]=صالون التجميل' "$desktop_file" || fail "the menu entry has its Arabic name"
grep -qx 'Comment\[zh_CN\]=.*' "$desktop_file" || fail "the menu entry has its Chinese comment"
grep -q '<summary xml:lang="hi">' "$metainfo" || fail "the metadata has its Hindi summary"
for size in "${icon_sizes[@]}"; do
  icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
  read -r w h _ < <("$probe" info "$icon" 2>/dev/null) || { fail "icon $icon"; continue; }
  [ "$w x $h" = "$size x $size" ] || fail "the ${size}x$size icon is $w x $h"
done

# The installed game, started from elsewhere with no option naming its assets, plays as the
# build tree's game does: the same trace for the same script.
start_xvfb "$work"
cat >"$work/short.txt" <<'SCRIPT'
at 1.6 tap 595 200          # a girl
at 2.6 tap 682 565          # a house
at 4.0 quit
SCRIPT
# Each from a folder of its own: the girl one tapped would be the next one's start.
mkdir -p "$work/elsewhere" "$work/data-installed" "$work/data-build"
for run in installed build; do
  bin=$game
  [ "$run" = build ] && bin=$salon_bin
  ( cd "$work/elsewhere" && SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data-$run \
      preloaded "$bin" --seed 4 --script ../short.txt --trace "$run.jsonl" >"$work/$run.out" 2>&1 ) ||
    fail "the $run game runs the script: $(tail -3 "$work/$run.out")"
done
grep -v '"event":"log"' "$work/elsewhere/installed.jsonl" >"$work/installed.trace"
grep -v '"event":"log"' "$work/elsewhere/build.jsonl" >"$work/build.trace"
grep -q '"name":"Level_Screen"' "$work/build.trace" || fail "the script reaches the selection screen"
[ "$(grep -c '"event":"scene"' "$work/build.trace")" -ge 4 ] || fail "the script enters an activity"
cmp -s "$work/installed.trace" "$work/build.trace" ||
  fail "the installed game plays otherwise: $(diff "$work/installed.trace" "$work/build.trace" | head -4)"

stop_xvfb
purge
[ "$failures" -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
