#!/usr/bin/env bash
# The whole program under Xvfb: it starts with a MIDI file as output and shows its window; five
# mouse clicks on five accordion buttons sound them and the fifth clears all sound; SIGTERM
# ends the program as closing the window does, leaving a complete Standard MIDI File.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
# Centres of Keys(1), Keys(0), Keys(2), Keys(3), Keys(4) in the window's client area.
for place in "484 48" "436 72" "532 72" "436 120" "484 96"; do
  xdotool mousemove --window "$window" $place click 1
  sleep 0.1
done
stop_program
test -f "$work/w/Data/zondrel.ini" || { echo "working folder not seeded"; exit 1; }

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
f = mido.MidiFile(sys.argv[1])
assert f.type == 0 and f.ticks_per_beat == 1000, (f.type, f.ticks_per_beat)
track = f.tracks[0]
assert track[-1].type == "end_of_track", track[-1]
silenced = {m.channel for m in track if m.type == "control_change" and m.control == 120}
assert silenced == set(range(16)), silenced

# Each click: note-off of note 1, the accordion, the button's note (G-C-F) at velocity 99.
events = [m for m in track if not m.is_meta]
notes = [m.note for m in events if m.type == "note_on"]
assert notes == [53, 50, 58, 54, 55], notes
first = events[:3]
# Status nibble 1 (&H81, &HC1, &H91) is channel 1 counted from 0.
assert (first[0].type, first[0].note, first[0].velocity, first[0].channel) == ("note_off", 1, 1, 1), first
assert (first[1].type, first[1].program, first[1].channel) == ("program_change", 21, 1), first
assert (first[2].type, first[2].note, first[2].velocity, first[2].channel) == ("note_on", 53, 99, 1), first
# The fifth click starts its note, then resets: all sound off on every channel right after it.
fifth = max(i for i, m in enumerate(events) if m.type == "note_on")
after = events[fifth + 1:fifth + 33]
assert {(m.control, m.channel) for m in after if m.type == "control_change"} >= {(120, c) for c in range(16)}, after
print("valid MIDI file,", len(track), "events, notes", notes)
PY
