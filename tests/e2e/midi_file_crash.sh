#!/usr/bin/env bash
# The MIDI file of --midi-out file:PATH under a hard kill: after three seconds of keyboard play
# and SIGKILL, the file must read as a whole and hold what was played. A file that cannot be
# written is said once on the terminal.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
enter_keyboard_play
for _ in $(seq 8); do
  xdotool keydown 38; sleep 0.2; xdotool keyup 38; sleep 0.2   # A: button 1
done
sleep 0.2
kill -KILL "$app"
wait "$app" 2>/dev/null || true
app=""

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
midi = mido.MidiFile(sys.argv[1])
ons = [m for m in midi.tracks[0] if m.type == "note_on" and m.velocity == 99]
assert len(ons) >= 8, ons
# Eight presses 0.4 s apart: the file spans at least the time from the first to the last.
assert midi.length >= 2.7, midi.length
print("killed session: %d notes, %.1f s" % (len(ons), midi.length))
PY

# A folder that does not exist: one message, naming the file and the reason.
QT_QPA_PLATFORM=offscreen "$zondrel" --workdir "$work/w" --midi-out "file:$work/missing/out.mid" \
  2>"$work/stderr2" &
app=$!
sleep 2
kill -TERM "$app"
wait "$app" || true
app=""
count=$(grep -c "missing/out.mid.*No such file or directory" "$work/stderr2" || true)
[ "$count" -eq 1 ] || { echo "reported $count times:"; cat "$work/stderr2"; exit 1; }
echo "unwritable MIDI file reported once"
