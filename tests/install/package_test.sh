#!/usr/bin/env bash
# The Debian package as scripts/package makes it (packed faster), made into a temporary
# folder: its name and version, the dependencies dpkg-shlibdeps found for what the game
# links, a stripped game and every file under /usr. Arguments: the build folder, the version
# and the application id.
set -u
build=$(realpath "$1") version=$2 app_id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# gzip in place of xz: the same files in half the time (pictures and sounds hardly shrink).
cpack --config "$build/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$work/cpack.log" 2>&1 ||
  { echo "FAIL: cpack: $(tail -5 "$work/cpack.log")"; exit 1; }
deb=$work/beauty-salon_${version}_amd64.deb
[ -f "$deb" ] || { echo "FAIL: no $(basename "$deb") ($(ls "$work"))"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = beauty-salon ] || fail "the package is beauty-salon"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the version is the project's"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is in the games section"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libdeflate0 libpugixml1v5 libegl1 libgles2 libc6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
    fail "the package depends on $lib (Depends: $depends)"
done

dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for want in ./usr/bin/beauty-salon ./usr/share/applications/$app_id.desktop \
            ./usr/share/metainfo/$app_id.metainfo.xml ./usr/share/beauty-salon/Main_background.png \
            ./usr/share/icons/hicolor/512x512/apps/$app_id.png; do
  grep -qx "$want" "$work/contents" || fail "the package holds $want"
done
outside=$(grep -v -e '^\./$' -e '^\./usr/' "$work/contents" | head -3)
[ -z "$outside" ] || fail "everything is under /usr: $outside"
! grep -q '/\.stamps' "$work/contents" || fail "the build's stamps stay out"
dpkg-deb -x "$deb" "$work/root"
file "$work/root/usr/bin/beauty-salon" | grep -q ', stripped' || fail "the game is stripped"

size=$(stat -c %s "$deb")
echo "package: $(basename "$deb"), $((size / 1024)) KiB, installed $(dpkg-deb -f "$deb" Installed-Size) KiB"
echo "package: Depends: $depends"
[ "$failures" -eq 0 ] && echo "package: all checks passed"
exit $((failures > 0))
