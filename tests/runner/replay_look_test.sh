#!/usr/bin/env bash
# Replays an input script in the headless runner and checks the look that screens' `scene`
# events carry, and that the script's screenshots were written.
#   replay_look_test.sh RUNNER ASSETS SCRIPT SCREEN NAME=VALUE... [SCREEN NAME=VALUE...]...
# The last `scene` event of each SCREEN must carry the NAME=VALUE pairs after it.
# SALON_REPLAY_KEEP=DIR keeps the trace and screenshots there.
set -u
runner=$1 assets=$2 script=$3
shift 3
work=${SALON_REPLAY_KEEP:-$(mktemp -d)}
mkdir -p "$work"
[ -n "${SALON_REPLAY_KEEP:-}" ] || trap 'rm -rf "$work"' EXIT

( cd "$work" && "$runner" --assets "$assets" --seed 1 --script "$script" --trace trace.jsonl --writable "$work" 2>err.txt ) \
  || { echo "FAIL: the runner exited with $? ($(head -c 300 "$work/err.txt"))"; exit 1; }

python3 - "$work" "$script" "$@" <<'PY'
import json, os, re, sys
work, script, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
events = [json.loads(line) for line in open(os.path.join(work, 'trace.jsonl'))]
failures = []
look = None
for word in wanted:
    if '=' not in word:
        scenes = [e for e in events if e['event'] == 'scene' and e['name'] == word]
        look = scenes[-1]['look'] if scenes else None
        if look is None:
            failures.append('no scene event of %s' % word)
        screen = word
        continue
    name, value = word.split('=')
    if look is not None and look.get(name) != int(value):
        failures.append('%s: %s is %s, wanted %s' % (screen, name, look.get(name), value))
for line in open(script):
    m = re.match(r'\s*at\s+\S+\s+screenshot\s+(\S+)', line)
    if m and os.path.getsize(os.path.join(work, m.group(1))) < 1000:
        failures.append('screenshot %s is empty' % m.group(1))
for f in failures:
    print('FAIL: ' + f)
print('replay %s: %s' % (os.path.basename(script), 'failed' if failures else 'all checks passed'))
sys.exit(1 if failures else 0)
PY
