# Sourced by the window tests: a private Xvfb server for this test alone.
#   start_xvfb DIR    starts it (its log and display number go into DIR), exports DISPLAY
#   stop_xvfb         stops it again (call it from the test's EXIT trap)
#   preloaded CMD...  runs CMD with the preload $keep_loaded (see keep_loaded.cpp)
# Fails the test with a line saying why when there is no Xvfb or it does not start.
xvfb_pid=
start_xvfb() {
  local dir=$1
  command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (run scripts/setup)"; exit 1; }
  # The server picks a free display itself and says which once it accepts connections.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 300); do [ -s "$dir/display" ] && break; sleep 0.1; done
  [ -s "$dir/display" ] || { echo "FAIL: Xvfb did not start: $(tail -5 "$dir/xvfb.log")"; exit 1; }
  export DISPLAY=":$(head -1 "$dir/display")"
  unset WAYLAND_DISPLAY
  export SDL_VIDEODRIVER=x11
}
stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  xvfb_pid=
}
preloaded() {
  LD_PRELOAD=$keep_loaded${LD_PRELOAD:+:$LD_PRELOAD} \
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0 "$@"
}
