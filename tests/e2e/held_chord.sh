#!/usr/bin/env bash
# A chord held in keyboard play sounds once, however often the X server's auto-repeat fires:
# S and D held for a few seconds with a fast repeat, then let go. The window asks the X server
# for detectable auto-repeat, so no release reaches it while a key is held.
set -euo pipefail
zondrel=$1
hold=${HOLD_SECONDS:-4}
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
xset r on
xset r rate 200 50              # repeat after 200 ms, 50 times a second
enter_keyboard_play
xdotool keydown 39 keydown 40   # S and D
sleep "$hold"
xdotool keyup 40 keyup 39
sleep 0.3
xdotool key Escape             # ESC (a bare 9 would be the digit key)
sleep 0.3
stop_program

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
events = [m for m in mido.MidiFile(sys.argv[1]).tracks[0] if not m.is_meta]
ons = [(m.note, m.velocity) for m in events if m.type == "note_on"]
# Each strike sends the chord's notes at velocity 99, then strikes the last one again (velocity
# 1, then 99). S sounds alone while D is not yet down or already up; S with D sounds once.
chords, i = [], 0
while i < len(ons):
    notes = []
    while i < len(ons) and ons[i][1] == 99:
        notes.append(ons[i][0])
        i += 1
    assert ons[i:i + 2] == [(notes[-1], 1), (notes[-1], 99)], ons
    chords.append(notes)
    i += 2
assert chords.count([55, 59]) == 1, chords
assert len(chords) <= 3 and set(map(tuple, chords)) <= {(55,), (55, 59)}, chords
print("held chord:", ons)
PY
