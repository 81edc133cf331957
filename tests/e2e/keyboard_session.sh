#!/usr/bin/env bash
# Keyboard play in the whole program under Xvfb, keys pressed by their X key codes (physical
# positions): A sounds button 1; Space with S and A sounds the push buttons of A and S; ESC
# leaves keyboard play and silences everything.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_program "$zondrel"
enter_keyboard_play
xdotool keydown 38              # A: button 1
sleep 0.3
xdotool keydown 65 keydown 39   # Space and S, A still held: push buttons 35 and 38
sleep 0.3
if [ -n "${SHOT:-}" ]; then import -window root "$SHOT"; fi
xdotool keyup 39 keyup 65 keyup 38
sleep 0.3
xdotool key Escape             # ESC (a bare 9 would be the digit key)
sleep 0.3
stop_program

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
events = [m for m in mido.MidiFile(sys.argv[1]).tracks[0] if not m.is_meta]
ons = [(m.note, m.velocity) for m in events if m.type == "note_on"]
# A: note 53, re-struck (velocity 1, then 99); then the chord of A and S pushed: 48, 52.
assert ons[:3] == [(53, 99), (53, 1), (53, 99)], ons
assert ons[3:6] == [(48, 99), (52, 99), (52, 1)], ons
assert all(m.channel == 1 for m in events if m.type in ("note_on", "note_off", "program_change")), events
# Before the chord, the note-offs of the previous chord on the same channel.
offs = [m.note for m in events if m.type == "note_off" and m.velocity == 1 and m.note != 1]
assert 53 in offs, offs
# ESC left keyboard play: a reset (all sound off on every channel) after the last note.
last_on = max(i for i, m in enumerate(events) if m.type == "note_on")
resets = {m.channel for m in events[last_on:] if m.type == "control_change" and m.control == 120}
assert resets == set(range(16)), resets
print("keyboard session:", ons)
PY
