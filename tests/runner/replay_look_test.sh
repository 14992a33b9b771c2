#!/usr/bin/env bash
# Replays an input script in the headless runner and checks the look that a screen's `scene`
# event carries, and that the script's screenshots were written.
#   replay_look_test.sh RUNNER ASSETS SCRIPT SCREEN NAME=VALUE...
# The last `scene` event of SCREEN must carry every NAME=VALUE. SALON_REPLAY_KEEP=DIR keeps
# the trace, dumps and screenshots there.
set -u
runner=$1 assets=$2 script=$3 screen=$4
shift 4
work=${SALON_REPLAY_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${SALON_REPLAY_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

( cd "$work" && "$runner" --assets "$assets" --seed 1 --script "$script" --trace trace.jsonl --writable "$work" 2>err.txt ) \
  || { echo "FAIL: the runner exited with $? ($(head -c 300 "$work/err.txt"))"; exit 1; }

python3 - "$work" "$script" "$screen" "$@" <<'PY'
import json, os, re, sys
work, script, screen, wanted = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
events = [json.loads(line) for line in open(os.path.join(work, 'trace.jsonl'))]
scenes = [e for e in events if e['event'] == 'scene' and e['name'] == screen]
failures = []
if not scenes:
    failures.append('no scene event of %s' % screen)
else:
    look = scenes[-1]['look']
    for pair in wanted:
        name, value = pair.split('=')
        if look.get(name) != int(value):
            failures.append('%s is %s, wanted %s' % (name, look.get(name), value))
for line in open(script):
    m = re.match(r'\s*at\s+\S+\s+screenshot\s+(\S+)', line)
    if m and os.path.getsize(os.path.join(work, m.group(1))) < 1000:
        failures.append('screenshot %s is empty' % m.group(1))
for f in failures:
    print('FAIL: ' + f)
print('replay %s: %s' % (os.path.basename(script), 'failed' if failures else 'all checks passed'))
sys.exit(1 if failures else 0)
PY
