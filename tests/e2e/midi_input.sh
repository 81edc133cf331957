#!/usr/bin/env bash
# Notes from a MIDI input sound like the buttons they choose: a sender on a JACK server of the
# test's own (dummy backend) plays a note in free play, a chord and its release in keyboard play
# and a note no button has; the program's MIDI file shows what sounded. Then the server stops:
# the program says so and keeps running. In between, the sender leaves and a second one is picked
# in the side panel.
set -euo pipefail
zondrel=$1
sender=$2
source "$(dirname "$0")/lib.sh"

export JACK_DEFAULT_SERVER="zondrel-test-$$"
jack=""
feeder=""
second=""
stop_extras() {
  exec 4>&- 5>&- 2>/dev/null || true
  [ -n "$feeder" ] && kill "$feeder" 2>/dev/null || true
  [ -n "$second" ] && kill "$second" 2>/dev/null || true
  [ -n "$jack" ] && kill "$jack" 2>/dev/null || true
  [ -n "$jack" ] && wait "$jack" 2>/dev/null || true
  # The clients' semaphores outlive a server that ends under them.
  rm -f /dev/shm/jack_sem.*_"${JACK_DEFAULT_SERVER}"_*
  cleanup
}
trap stop_extras EXIT

jackd --no-realtime -d dummy -p 256 >"$work/jackd.log" 2>&1 &
jack=$!
for _ in $(seq 50); do
  [ -e "/dev/shm/jack-$(id -u)/$JACK_DEFAULT_SERVER" ] && break
  [ -e "/dev/shm/jack_${JACK_DEFAULT_SERVER}_$(id -u)_0" ] && break
  sleep 0.1
done

# Starts a sender named $1 reading from file descriptor $2; sets $started to its process.
start_sender() {
  mkfifo "$work/to-$1"
  "$sender" "$1" <"$work/to-$1" >"$work/$1.out" 2>&1 &
  started=$!
  eval "exec $2>\"\$work/to-$1\""
  for _ in $(seq 50); do grep -q ready "$work/$1.out" && break; sleep 0.1; done
  grep -q ready "$work/$1.out" || { echo "sender $1 did not start"; cat "$work/$1.out"; exit 1; }
}
start_sender zsender 4
feeder=$started
start_sender zsecond 5
second=$started

send() { printf '%s\n' "$@" >&4; }

start_program "$zondrel" --midi-in port:zsender --midi-out "file:$work/out.mid"
grep -q 'MIDI' "$work/stderr" && { echo "input not opened"; cat "$work/stderr"; exit 1; }

# Free play: the button sounds while the note is held.
send "on 60" "sleep 0.3" "off 60" "sleep 0.3"
sleep 0.8
enter_keyboard_play
# Keyboard play: C4 and E4 together, then C4 let go first.
send "on 60" "sleep 0.05" "on 64" "sleep 0.4" "off 60" "sleep 0.3" "off 64" "sleep 0.3"
send "on 61" "sleep 0.2" "off 61"
sleep 1.6
grep -q 'C#4 (MIDI 61)' "$work/stderr" || { echo "no message for C#4"; cat "$work/stderr"; exit 1; }

xdotool key --window "$window" Escape
sleep 0.3

# The sender leaves: told once, and the input stops.
kill "$feeder"
wait "$feeder" || true
feeder=""
for _ in $(seq 30); do grep -q 'zsender:notes" ist weg' "$work/stderr" && break; sleep 0.1; done
grep -q 'MIDI-Eingang beendet: MIDI-Eingang "zsender:notes" ist weg.' "$work/stderr" || {
  echo "the leave was not told in German"; cat "$work/stderr"; exit 1; }
# The side panel offers "none" and the second sender.
xdotool mousemove --window "$window" 978 598 click 1   # >>
sleep 0.5
xdotool mousemove --window "$window" 1100 628 click 1  # the list of inputs
sleep 0.5
xdotool key Down Return
sleep 0.5
printf '%s\n' "on 67" "sleep 0.3" "off 67" >&5
sleep 0.8

kill "$jack"
wait "$jack" || true
jack=""
for _ in $(seq 30); do grep -q 'der JACK-Server' "$work/stderr" && break; sleep 0.1; done
grep -q 'MIDI-Eingang beendet: der JACK-Server läuft nicht mehr.' "$work/stderr" || {
  echo "the stop was not told in German"; cat "$work/stderr"; exit 1; }
kill -0 "$app" || { echo "the program ended with the server"; cat "$work/stderr"; exit 1; }
stop_program
grep -v XDG_RUNTIME_DIR "$work/stderr" | sed 's/^/  /'

/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
events = [m for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type in ("note_on", "note_off")]
ons = [(m.note, m.velocity) for m in events if m.type == "note_on" and m.velocity > 0]
# Free play: C4 on, then off before anything else sounds.
assert ons[0] == (60, 99), ons
first_on = next(i for i, m in enumerate(events) if m.type == "note_on" and m.velocity > 0)
first_off = next(i for i, m in enumerate(events)
                 if m.note == 60 and (m.type == "note_off" or m.velocity == 0))
assert first_on < first_off, events
assert all(not (m.type == "note_on" and m.velocity > 0) for m in events[first_on + 1:first_off])
# Keyboard play strikes each chord's notes at velocity 99 and the last one again (1, then 99).
keyboard = ons[1:-1]
chords, i = [], 0
while i < len(keyboard):
    notes = []
    while i < len(keyboard) and keyboard[i][1] == 99:
        notes.append(keyboard[i][0])
        i += 1
    assert keyboard[i:i + 2] == [(notes[-1], 1), (notes[-1], 99)], ons
    chords.append(notes)
    i += 2
assert chords == [[60], [60, 64], [64]], chords
assert 61 not in [n for n, _ in ons], ons
# After the switch, G4 from the second sender in free play.
assert ons[-1] == (67, 99), ons
print("sent C4 in free play, C4+E4 in keyboard play, G4 from the second sender; sounded:",
      chords, ons[-1])
PY
echo "midi input: ok"
