#!/usr/bin/env bash
# The two MIDI conversions from the command line: a shipped record exported and read back by
# mido with the record's notes in order; the waltz fixture imported and exported again; bad
# input (also a FIFO, a device, a pipe, notes no button plays) refused at once with a message
# and status 1; nothing written but the named output, and never over the input.
set -euo pipefail
zondrel=$1
here=$(cd "$(dirname "$0")/.." && pwd)
data=$(dirname "$zondrel")/../share/zondrel
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A working folder that does not exist: the conversions must not create it.
export XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen
run() { "$zondrel" --workdir "$work/none" "$@"; }

run --export-midi "$data/Records/Records_Twinkle-Star.txt" "$work/twinkle.mid" --tempo 50 >"$work/out"
grep -q "Wrote $work/twinkle.mid" "$work/out"
/usr/bin/python3 - "$work/twinkle.mid" "$data/Records/Records_Twinkle-Star.txt" "$data/Notes/Notes_G-C-F.txt" <<'PY'
import sys, mido
midi = mido.MidiFile(sys.argv[1])
assert midi.type == 1, midi.type
tempo = [m.tempo for m in midi.tracks[0] if m.type == "set_tempo"]
assert tempo == [2600000], tempo  # 50 %: a tick of 2600 ms, one quarter note each
heard = []
for track in midi.tracks[1:]:
    now = 0
    for m in track:
        now += m.time
        if m.type == "note_on" and m.velocity > 0:
            heard.append((now, m.channel, m.note))
heard.sort()
# What the record says: chord steps sound their buttons' notes, voice k on channel k + 1.
table = open(sys.argv[3], encoding="cp1252").read().splitlines()
numbers = []
for line in table[25:51]:
    if line.startswith("###"):
        continue
    numbers += [int(line[3:5])] if line.startswith("00") else [int(line[0:2]), int(line[3:5]), int(line[6:8])]
lines = open(sys.argv[2], encoding="cp1252").read().splitlines()[1:]
expected, tick, i = [], 0, 0
while lines[i] != "*-*":
    if lines[i].startswith("* "):
        i += 1
        continue
    if not lines[i].startswith("-BREAK"):
        buttons = [int(b) for b in lines[i].split("/") if b.strip()]
        expected += [(tick, k + 2, numbers[b]) for k, b in enumerate(buttons)]
        i += 1
    tick += midi.ticks_per_beat
    i += 1
expected.sort()
assert heard == expected, (heard[:8], expected[:8])
print("mido read", len(heard), "notes in", len(midi.tracks) - 1, "voice tracks")
PY

run --import-midi "$here/fixtures/midi/meadow-waltz.mid" --tuning G-C-F "$work/Lessons_Waltz.txt" >"$work/out"
cat "$work/out"
grep -q "^Transposition: 0 semitones" "$work/out"
grep -q "^Bellows changes: [0-9]* with the bass, [0-9]* with the melody alone" "$work/out"
grep -q "^Bass from channel 2 on Bass_G-C-F_Alpine.txt" "$work/out"
# The bass part follows the record's end marker; its first step is the C bass on push.
sed -n '/^\*-\*\r\?$/,$p' "$work/Lessons_Waltz.txt" | grep -q "^#BASS Bass_G-C-F_Alpine.txt"
sed -n '/^#BASS/,$p' "$work/Lessons_Waltz.txt" | grep -q "^1 +4.\?$"
head -n 1 "$work/Lessons_Waltz.txt" | grep -q "^Notes_G-C-F.txt//Imported from meadow-waltz.mid"
# The imported lesson is a record that loads: it exports again.
run --export-midi "$work/Lessons_Waltz.txt" "$work/waltz-again.mid" >/dev/null
# A named output that exists is replaced, as asked.
run --import-midi "$here/fixtures/midi/meadow-waltz.mid" --tuning Notes_A-D-G.txt --track 2 \
  --tempo 96 "$work/Lessons_Waltz.txt" >"$work/out"
grep -q "tempo 96%" "$work/out"
head -n 1 "$work/Lessons_Waltz.txt" | grep -q "^Notes_A-D-G.txt//"

expect_refusal() {
  local status=$1 message=$2
  shift 2
  set +e
  timeout 20 "$zondrel" --workdir "$work/none" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  set -e
  if [ "$got" != "$status" ] || ! grep -q -- "$message" "$work/err"; then
    echo "zondrel $*: status $got, wanted $status with \"$message\""; cat "$work/err"; exit 1
  fi
}
printf 'MThd\0\0\0\6\0\1\0\2\0\140MTrk\0\0\0\4\0\377\57\0' >"$work/one-track-of-two.mid"
expect_refusal 1 "not a usable MIDI file: it is not a MIDI file" \
  --import-midi "$data/Notes/Notes_G-C-F.txt" --tuning G-C-F "$work/a.txt"
expect_refusal 1 "names 2 tracks, the file holds 1" \
  --import-midi "$work/one-track-of-two.mid" --tuning G-C-F "$work/a.txt"
expect_refusal 1 "unknown tuning \"X-Y-Z\"; known: A-D-G, Bb-Eb-Ab, C-F-Bb, F-Bb-Eb, G-C-F" \
  --import-midi "$here/fixtures/midi/meadow-waltz.mid" --tuning X-Y-Z "$work/a.txt"
expect_refusal 1 "track 9 holds no notes" \
  --import-midi "$here/fixtures/midi/meadow-waltz.mid" --tuning G-C-F --track 9 "$work/a.txt"
expect_refusal 1 "not a record that loads" \
  --export-midi "$here/fixtures/records/bad/no-step/Records_HeaderOnly.txt" "$work/a.mid"
expect_refusal 1 "file not found" \
  --export-midi "$work/missing.txt" "$work/a.mid"
# Files that are no regular files are refused at once: a FIFO nobody writes to, an endless
# device, a pipe.
mkfifo "$work/fifo.mid"
expect_refusal 1 "fifo.mid: it is not a regular file" \
  --import-midi "$work/fifo.mid" --tuning G-C-F "$work/a.txt"
expect_refusal 1 "/dev/zero: it is not a regular file" \
  --import-midi /dev/zero --tuning G-C-F "$work/a.txt"
set +e
yes | timeout 20 "$zondrel" --workdir "$work/none" --import-midi /dev/stdin --tuning G-C-F \
  "$work/a.txt" >"$work/out" 2>"$work/err"
got=${PIPESTATUS[1]}
set -e
[ "$got" = 1 ] && grep -q "/dev/stdin: it is not a regular file" "$work/err" || {
  echo "a pipe: status $got"; cat "$work/err"; exit 1; }
# A tune of notes no button plays at any transposition, a SMPTE rate that does not exist.
printf 'MThd\0\0\0\6\0\0\0\1\1\340MTrk\0\0\0\26\0\220\5\100\201\0\200\5\0\0\220\7\100\201\0\200\7\0\0\377\57\0' \
  >"$work/too-low.mid"
expect_refusal 1 "no note of channel 1 is on a button of Notes_G-C-F.txt, at any transposition" \
  --import-midi "$work/too-low.mid" --tuning G-C-F "$work/a.txt"
printf 'MThd\0\0\0\6\0\0\0\1\333\50MTrk\0\0\0\4\0\377\57\0' >"$work/smpte.mid"
expect_refusal 1 "names 37 frames a second" --import-midi "$work/smpte.mid" --tuning G-C-F "$work/a.txt"
# One note held for 2^28 ticks of 4 s fills a record and is cut there.
timeout 20 "$zondrel" --workdir "$work/none" --import-midi "$here/fixtures/midi/long-note.mid" \
  --tuning G-C-F "$work/Lessons_Long.txt" >"$work/out" 2>"$work/err"
grep -q "Wrote $work/Lessons_Long.txt: 500 steps from 1 notes" "$work/out"
grep -q "cut after 500 steps" "$work/err"
[ "$(grep -c -e '-BREAK PLAY-' "$work/Lessons_Long.txt")" = 499 ]
rm "$work/Lessons_Long.txt"

expect_refusal 2 "needs --tuning" --import-midi "$here/fixtures/midi/meadow-waltz.mid" "$work/a.txt"
expect_refusal 2 "--tempo takes a percentage" \
  --export-midi "$data/Records/Records_Twinkle-Star.txt" "$work/a.mid" --tempo 120


# An output that is the input, by any path, or whose name does not end as what is written, is
# refused before anything is read or written.
cp "$here/fixtures/midi/meadow-waltz.mid" "$work/in.mid"
cp "$data/Records/Records_Twinkle-Star.txt" "$work/Records_R.txt"
ln -s in.mid "$work/link.mid"
ln "$work/Records_R.txt" "$work/Records_Hard.txt"
mkdir "$work/sub"
before=$(cd "$work" && sha256sum in.mid Records_R.txt)
expect_refusal 1 "$work/in.mid: this is the input file $work/in.mid" \
  --import-midi "$work/in.mid" --tuning G-C-F "$work/in.mid"
expect_refusal 1 "$work/link.mid: this is the input file" \
  --import-midi "$work/in.mid" --tuning G-C-F "$work/link.mid"
expect_refusal 1 "this is the input file" \
  --export-midi "$work/Records_R.txt" "$work/Records_R.txt"
expect_refusal 1 "this is the input file" \
  --export-midi "$work/Records_R.txt" "$work/sub/../Records_Hard.txt"
expect_refusal 1 "this is the input file" \
  --export-midi "$work/Records_R.txt" "$work/./Records_R.txt"
expect_refusal 1 "$work/Records_B.txt: the output file's name must end in .mid or .midi" \
  --export-midi "$work/Records_R.txt" "$work/Records_B.txt"
expect_refusal 1 "$work/b.mid: the output file's name must end in .txt" \
  --import-midi "$work/in.mid" --tuning G-C-F "$work/b.mid"
after=$(cd "$work" && sha256sum in.mid Records_R.txt)
[ "$before" = "$after" ] || { echo "a refused conversion changed its input"; exit 1; }
test ! -e "$work/Records_B.txt" && test ! -e "$work/b.mid" \
  || { echo "a refused conversion wrote its output"; exit 1; }
run --export-midi "$work/Records_R.txt" "$work/Upper.MIDI" >/dev/null
run --import-midi "$work/Upper.MIDI" --tuning G-C-F "$work/Lessons_Upper.TXT" >/dev/null

test ! -e "$work/a.txt" && test ! -e "$work/a.mid" || { echo "a refused conversion wrote a file"; exit 1; }
test ! -e "$work/none" && test ! -e "$work/home" || { echo "a conversion created a working folder"; exit 1; }
echo "conversions ok"
