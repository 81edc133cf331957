#!/usr/bin/env bash
# The two MIDI buttons in the window: a picked record exported through the save dialog and read
# back by mido; the waltz fixture imported through the open dialog (melody and tempo as
# offered), opened in the editor and saved from there as a record that lists and loads.
set -euo pipefail
zondrel=$1
fixture=$(cd "$(dirname "$0")/../fixtures/midi" && pwd)/meadow-waltz.mid
source "$(dirname "$0")/lib.sh"
start_program "$zondrel" --midi-out none

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.4; }
# In a file dialog: the file name field has the focus; a path and Return choose the file.
choose_file() {
  timeout 10 xdotool search --sync --onlyvisible --name "$1" >/dev/null
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 5 "$2"
  xdotool key Return
  sleep 0.5
}

click 830 256                                        # the first record in the list
click 845 450                                        # Export MIDI...
choose_file "Export" "$work/first.mid"
test -s "$work/first.mid" || { echo "no file exported"; cat "$work/stderr"; exit 1; }
/usr/bin/python3 - "$work/first.mid" <<'PY'
import sys, mido
midi = mido.MidiFile(sys.argv[1])
notes = [m for t in midi.tracks for m in t if m.type == "note_on" and m.velocity > 0]
assert midi.type == 1 and notes, (midi.type, len(notes))
print("exported", len(notes), "notes in", len(midi.tracks), "tracks")
PY

click 940 450                                        # Import MIDI...
choose_file "Import" "$fixture"
for dialog in 1 2; do                                # the part, then the tempo: as offered
  timeout 10 xdotool search --sync --onlyvisible --name "meadow-waltz.mid" >/dev/null
  sleep 0.3
  xdotool key Return
  sleep 0.5
done
sleep 0.5
click 325 404                                        # the editor's name box
xdotool type "Waltz"
click 324 449                                        # save
saved="$work/w/Records/Records_Waltz.txt"
for _ in $(seq 20); do [ -s "$saved" ] && break; sleep 0.2; done
test -s "$saved" || { echo "the imported record was not saved"; cat "$work/stderr"; exit 1; }
head -n 1 "$saved" | grep -q "^Notes_G-C-F.txt//Imported from meadow-waltz.mid" || {
  echo "header: $(head -n 1 "$saved")"; exit 1; }
steps=$(grep -c -v -e '^Notes' -e '^\*-\*' -e '^ ' "$saved" || true)
echo "saved $(basename "$saved"), $steps lines of steps"
stop_program
