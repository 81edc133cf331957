#!/usr/bin/env bash
# A record with a bass part exported from the command line: mido finds the bass notes on
# channel 2 and the chords on channel 3 at their steps' times, beside the treble. A bass part
# whose layout is in no Notes folder is named, and the treble is still written.
set -euo pipefail
zondrel=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen

# Step 1 pull A4 with the D bass (Alpine button 2, pull), step 2 a ringing pause, step 3 push
# C5 with the G chord (button 1, push).
printf '%s\r\n' 'Notes_G-C-F.txt' '13/' 'A4/' '-BREAK PLAY-' '44/' 'C5/' '*-*' ' ' \
  '#BASS Bass_G-C-F_Alpine.txt' '1 -2' '3 +1' >"$work/Records_Bass.txt"

"$zondrel" --workdir "$work/none" --export-midi "$work/Records_Bass.txt" "$work/bass.mid" \
  --tempo 50 >"$work/out"
grep -q "1 voice tracks, 2 bass tracks" "$work/out" || { cat "$work/out"; exit 1; }
/usr/bin/python3 - "$work/bass.mid" <<'PY'
import sys, mido
midi = mido.MidiFile(sys.argv[1])
q = midi.ticks_per_beat
heard = []
for track in midi.tracks[1:]:
    now = 0
    for m in track:
        now += m.time
        if m.type == "note_on" and m.velocity > 0:
            heard.append((now, m.channel + 1, m.note))
heard.sort()
expected = sorted([(0, 2, 38), (0, 2, 50), (2 * q, 3, 55), (2 * q, 3, 59), (2 * q, 3, 62)])
left = [h for h in heard if h[1] in (2, 3)]
assert left == expected, left
assert [h[0] for h in heard if h[1] not in (2, 3)] == [0, 2 * q], heard
print("mido read", len(left), "bass and chord notes")
PY

sed -i 's/Bass_G-C-F_Alpine.txt/Bass_G-C-F_Nowhere.txt/' "$work/Records_Bass.txt"
"$zondrel" --workdir "$work/none" --export-midi "$work/Records_Bass.txt" "$work/treble.mid" \
  >"$work/out" 2>"$work/err"
grep -q "Records_Bass.txt: its bass layout \"Bass_G-C-F_Nowhere.txt\" is in no Notes folder" \
  "$work/err" || { cat "$work/err"; exit 1; }
test -s "$work/treble.mid"
echo "bass export ok"
