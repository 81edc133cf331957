#!/usr/bin/env bash
# Live recording in the whole program under a window manager, as a user records: chords tapped
# much shorter than a recorder tick, two of them between the same ticks, one pushed with Space
# held; the recording stopped, keyboard play left with Esc twice, the take opened in the editor
# and saved. Holding Space must open no list: a control out of sight must not have the focus.
# Keys are pressed by their X key codes (physical positions).
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
WITH_WINDOW_MANAGER=1 start_program "$zondrel"
enter_keyboard_play
xdotool mousemove --window "$window" 136 510 click 1   # record
sleep 0.3
xdotool key 38                  # A: pull button 1, tapped
sleep 0.1
xdotool key 39                  # S: pull button 4, right after it
sleep 0.2
xdotool keydown 65              # Space held
sleep 0.4
windows=$(xdotool search --onlyvisible --pid "$app" | wc -l)
xdotool key 40                  # D with Space: push button 41
sleep 0.1
xdotool keyup 65
sleep 0.7
xdotool mousemove --window "$window" 136 510 click 1   # stop
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool key Escape
sleep 0.3
xdotool mousemove --window "$window" 300 580 click 1   # the editor
sleep 0.5
xdotool mousemove --window "$window" 324 449 click 1   # save, under the proposed name
sleep 0.5
stop_program

[ "$windows" -eq 1 ] || { echo "holding Space opened a second window (a list's popup)"; exit 1; }
saved=$(find "$work/w/Records" -name 'Records_Rec_*.txt')
[ -n "$saved" ] || { echo "no take was saved"; ls "$work/w/Records"; cat "$work/stderr"; exit 1; }
/usr/bin/python3 - "$saved" <<'PY'
import re, sys
lines = open(sys.argv[1], "rb").read().decode("cp1252").split("\r\n")
steps = [l for l in lines[1:lines.index("*-*")] if re.fullmatch(r"(\d\d/)+|-.*-|\*.*", l)]
assert steps == ["01/", "04/", "41/"], steps
print("recorded:", steps)
PY
