#!/usr/bin/env bash
# The bass zone in the whole program under Xvfb: in keyboard play the number row's 2 (X key
# code 11, its place on any layout) plays bass button 2, D on pull; with Space held it plays G
# on push; the basses sound on channel 7, doubled an octave up, and leave no note hanging.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
enter_keyboard_play
xdotool keydown 11              # 2: bass button 2 on pull, D
sleep 0.3
xdotool keyup 11
sleep 0.3
xdotool keydown 65 keydown 11   # Space and 2: the same button on push, G
sleep 0.3
xdotool keyup 11 keyup 65
sleep 0.3
xdotool key Escape
sleep 0.3
stop_program

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
events = [m for t in mido.MidiFile(sys.argv[1]).tracks for m in t if not m.is_meta]
bass_ons = [m.note for m in events if m.type == "note_on" and m.velocity > 0 and m.channel == 6]
assert bass_ons[:4] == [38, 50, 43, 55], bass_ons
held = set()
for m in events:
    if m.channel != 6:
        continue
    if m.type == "note_on" and m.velocity > 0:
        held.add(m.note)
    elif m.type == "note_off" or (m.type == "note_on" and m.velocity == 0):
        held.discard(m.note)
    elif m.type == "control_change" and m.control in (120, 123):
        held.clear()
assert not held, held
print("bass keys:", bass_ons)
PY
