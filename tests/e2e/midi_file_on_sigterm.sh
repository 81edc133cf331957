#!/usr/bin/env bash
# The whole program under Xvfb: it starts with a MIDI file as output, shows its window, and
# ends on SIGTERM as on closing the window, leaving a complete Standard MIDI File.
set -euo pipefail
zondrel=$1
work=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1400x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
unset QT_QPA_PLATFORM

"$zondrel" --workdir "$work/w" --midi-out "file:$work/out.mid" 2>"$work/stderr" &
app=$!
if ! timeout 20 xdotool search --sync --name "Zondrel" >/dev/null; then
  echo "no window appeared"; cat "$work/stderr"; exit 1
fi
kill -TERM "$app"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/stderr"; exit 1; }
test -f "$work/w/Data/zondrel.ini" || { echo "working folder not seeded"; exit 1; }

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
f = mido.MidiFile(sys.argv[1])
assert f.type == 0 and f.ticks_per_beat == 1000, (f.type, f.ticks_per_beat)
track = f.tracks[0]
assert track[-1].type == "end_of_track", track[-1]
silenced = {m.channel for m in track if m.type == "control_change" and m.control == 120}
assert silenced == set(range(16)), silenced
print("valid MIDI file,", len(track), "events")
PY
