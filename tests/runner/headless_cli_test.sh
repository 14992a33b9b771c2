#!/usr/bin/env bash
# The headless runner's command line: errors and their exit status, a short replay, the trace
# and the node dump.
set -u
runner=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect_status() {  # expected-status description command...
  local want=$1 what=$2; shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$want" ] || fail "$what: exit $got, wanted $want ($(head -c 300 "$work/err"))"
}

mkdir -p "$work/assets"
expect_status 2 "unknown option" "$runner" --assets "$work/assets" --bogus 1
grep -q "usage:" "$work/err" || fail "unknown option prints the usage"
expect_status 2 "option without value" "$runner" --until
expect_status 2 "bad window" "$runner" --assets "$work/assets" --window 12by3
expect_status 2 "missing asset folder" "$runner" --assets "$work/nowhere"
grep -q "asset folder" "$work/err" || fail "missing asset folder names the problem"

printf 'at 0 tap 10 10\nat 0.5 tap 10\n' >"$work/bad.txt"
expect_status 2 "malformed script" "$runner" --assets "$work/assets" --script "$work/bad.txt"
grep -q ":2:" "$work/err" || fail "malformed script names line 2 ($(cat "$work/err"))"

cat >"$work/ok.txt" <<'SCRIPT'
# tap, drag and the back key, then a dump of the tree
at 0.2 tap 384 300
at 0.5 drag 100 100 600 800 0.3
at 1.0 back
at 1.1 background
at 1.5 foreground
at 1.6 dump tree.json
SCRIPT
( cd "$work" && expect_status 0 "replay" "$runner" --assets "$work/assets" --seed 7 --script ok.txt \
    --trace trace.jsonl --writable "$work" )
[ -s "$work/trace.jsonl" ] || fail "trace written"
grep -q '"event":"scene"' "$work/trace.jsonl" || fail "trace has the scene event"
grep -q '"event":"music"' "$work/trace.jsonl" || fail "trace has the music event"
grep -q '"event":"effects_pause_all"' "$work/trace.jsonl" || fail "background pauses the effects"
grep -q '"event":"music_resume"' "$work/trace.jsonl" || fail "foreground resumes the music"
grep -q '"event":"log"' "$work/trace.jsonl" || fail "missing assets are logged into the trace"
[ -s "$work/tree.json" ] || fail "dump written"
grep -q '"kind":"scene"' "$work/tree.json" || fail "dump has the scene"
grep -q '"children":\[' "$work/tree.json" || fail "dump has children"
python3 -c 'import json,sys; json.load(open(sys.argv[1])); [json.loads(l) for l in open(sys.argv[2])]' \
  "$work/tree.json" "$work/trace.jsonl" 2>"$work/json.err" || fail "dump and trace are valid JSON: $(cat "$work/json.err")"

# The same seed and script give the same trace.
( cd "$work" && "$runner" --assets "$work/assets" --seed 7 --script ok.txt --trace again.jsonl --writable "$work" 2>/dev/null )
cmp -s "$work/trace.jsonl" "$work/again.jsonl" || fail "a replay with the same seed gives the same trace"

# Standard input as the script, quit before the end.
printf 'at 0.1 quit\nat 9 back\n' | expect_status 0 "script from stdin" "$runner" --assets "$work/assets" --script - --trace "$work/t2.jsonl"
! grep -q '"t":9' "$work/t2.jsonl" || fail "quit stops the run"

[ "$failures" -eq 0 ] && echo "headless runner: all checks passed"
exit $((failures > 0))
