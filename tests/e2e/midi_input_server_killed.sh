#!/usr/bin/env bash
# A JACK server killed with SIGKILL leaves its socket file behind. Notes held from the MIDI
# input in keyboard play must still be let go, with the same message as for a clean stop, and
# the program must neither end nor crash when it looks for JACK ports again, or starts anew,
# while the stale file is there.
set -euo pipefail
zondrel=$1
sender=$2
source "$(dirname "$0")/lib.sh"

export JACK_DEFAULT_SERVER="zondrel-killed-$$"
unset JACK_PROMISCUOUS_SERVER
socket="/dev/shm/jack_${JACK_DEFAULT_SERVER}_$(id -u)_0"
jack=""
feeder=""
killed=""
# A killed server also keeps its slot in JACK's registry of servers, which holds eight; a server
# of the same name started and stopped cleanly gives it back, and takes its files away.
reclaim() {
  jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -p 256 >"$work/jackd2.log" 2>&1 &
  local again=$!
  for _ in $(seq 50); do
    /usr/bin/python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).connect(sys.argv[1])' \
      "$socket" 2>/dev/null && break
    sleep 0.1
  done
  kill "$again" 2>/dev/null || true
  wait "$again" 2>/dev/null || true
}
stop_extras() {
  exec 4>&- 2>/dev/null || true
  [ -n "$feeder" ] && kill "$feeder" 2>/dev/null || true
  if [ -n "$jack" ]; then
    kill "$jack" 2>/dev/null || true
    wait "$jack" 2>/dev/null || true
  fi
  [ -n "$killed" ] && reclaim
  rm -f "$socket" /dev/shm/jack_sem.*_"${JACK_DEFAULT_SERVER}"_*
  cleanup
}
trap stop_extras EXIT

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -p 256 >"$work/jackd.log" 2>&1 &
jack=$!
for _ in $(seq 50); do [ -S "$socket" ] && break; sleep 0.1; done
[ -S "$socket" ] || { echo "jackd did not start"; cat "$work/jackd.log"; exit 1; }

mkfifo "$work/to-sender"
"$sender" zkilled <"$work/to-sender" >"$work/sender.out" 2>&1 &
feeder=$!
exec 4>"$work/to-sender"
for _ in $(seq 50); do grep -q ready "$work/sender.out" && break; sleep 0.1; done
grep -q ready "$work/sender.out" || { echo "the sender did not start"; exit 1; }

start_program "$zondrel" --midi-in port:zkilled --midi-out "file:$work/out.mid"
grep -q 'MIDI' "$work/stderr" && { echo "input not opened"; cat "$work/stderr"; exit 1; }
enter_keyboard_play
printf '%s\n' "on 60" "sleep 0.05" "on 64" >&4
sleep 0.8

killed=yes
kill -9 "$jack"
wait "$jack" 2>/dev/null || true
jack=""
[ -S "$socket" ] || { echo "the killed server left no socket file: nothing is tested"; exit 1; }
# The working folder speaks German: the reason does too.
for _ in $(seq 40); do grep -q 'MIDI-Eingang beendet' "$work/stderr" && break; sleep 0.1; done
grep -q 'MIDI-Eingang beendet: der JACK-Server läuft nicht mehr.' "$work/stderr" || {
  echo "the dead server was not told"; cat "$work/stderr"; exit 1
}
kill -0 "$app" || { echo "the program ended with the server"; cat "$work/stderr"; exit 1; }
sleep 0.5
# What has sounded so far: the file is complete after every message.
cp "$work/out.mid" "$work/after-kill.mid"

# The side panel lists the inputs again, with the dead server's file still there.
xdotool key --window "$window" Escape
sleep 0.3
xdotool mousemove --window "$window" 978 598 click 1   # >>
sleep 0.5
xdotool mousemove --window "$window" 1100 628 click 1  # the list of inputs
sleep 0.8
xdotool key Escape
sleep 0.3
kill -0 "$app" || { echo "listing the inputs ended the program"; cat "$work/stderr"; exit 1; }
stop_program

/usr/bin/python3 - "$work/after-kill.mid" <<'PY'
import sys, mido
held, struck = set(), set()
for m in mido.MidiFile(sys.argv[1]).tracks[0]:
    if m.type == "note_on" and m.velocity > 0:
        held.add((m.channel, m.note))
        struck.add(m.note)
    elif m.type in ("note_on", "note_off"):
        held.discard((m.channel, m.note))
    elif m.type == "control_change" and m.control in (120, 123):
        held = {h for h in held if h[0] != m.channel}
assert {60, 64} <= struck, struck
print("sounding after the server was killed:", sorted(held))
assert not held, held
PY

# A new start while the stale file is there finds no server, says why, and runs.
"$zondrel" --workdir "$work/w" --midi-in port:zkilled --midi-out none 2>"$work/stderr2" &
second=$!
sleep 3
kill -0 "$second" || { echo "a start beside the stale file failed"; cat "$work/stderr2"; exit 1; }
kill -TERM "$second"
wait "$second"
grep -q 'zkilled' "$work/stderr2" || { echo "no word on the input"; cat "$work/stderr2"; exit 1; }
sed 's/^/  /' "$work/stderr2"
echo "midi input, server killed: ok"
