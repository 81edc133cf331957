#!/usr/bin/env bash
# Wait mode in the whole program under Xvfb: a shipped lesson (the C row scale: push C, pull D,
# push E) is picked and waited through by physical keys, one wrong key on the way. What sounded
# is read from the MIDI file, the result from the practice history the run left.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.3; }
click 972 237   # the lesson list
click 850 256   # Lessons_C-Row-Scale.txt, the first lesson
click 60 580    # Single -> Repeat
click 60 580    # Repeat -> Wait
click 140 580   # start
xdotool windowfocus --sync "$window"
sleep 0.5
# Keys go down in the order given and up in the reverse one: letting go of Space first would
# sound the held button's pull note, which is a chord of its own.
press() { for k in "$@"; do xdotool keydown "$k"; sleep 0.15; done; sleep 0.2
          for ((i = $#; i >= 1; i--)); do xdotool keyup "${!i}"; sleep 0.1; done; sleep 0.3; }
press 65 41     # Space, F: push button 44, C
press 41        # F: pull button 10, D
press 38        # A: button 1, wrong
press 65 42     # Space, G: push button 47, E
if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
click 220 580   # stop: the result shows and goes into the history
stop_program

/usr/bin/python3 - "$work/out.mid" "$work/w/Data/practice_history.txt" <<'PY'
import sys, mido
events = [m for m in mido.MidiFile(sys.argv[1]).tracks[0] if not m.is_meta]
# Picking the lesson rehearses it on the voice channels; from the learner's first note on, only
# the learner's own notes sound, on the keyboard's channel.
first = next(i for i, m in enumerate(events) if m.type == "note_on" and m.channel == 1)
struck = [m for m in events[first:] if m.type == "note_on" and m.velocity == 99]
assert all(m.channel == 1 for m in struck), struck
notes = []
for m in struck:
    if not notes or notes[-1] != m.note:
        notes.append(m.note)
assert len(notes) == 4, notes
assert [notes[0] % 12, notes[1] % 12, notes[3] % 12] == [0, 2, 4], notes
assert notes[2] not in (notes[0], notes[1], notes[3]), notes
# Nothing on the percussion channel: the metronome is off.
assert not [m for m in events if m.type == "note_on" and m.channel == 9], "a click sounded"
lines = [l for l in open(sys.argv[2], encoding="cp1252").read().splitlines() if l]
assert len(lines) == 1, lines
f = lines[0].split("\t")
# steps, right at the first try, wrong notes, bellows errors
assert f[3:7] == ["3", "2", "1", "0"], f
assert f[8] == "Lessons_C-Row-Scale.txt" and f[2] == "-", f
print("wait mode:", notes, f)
PY
