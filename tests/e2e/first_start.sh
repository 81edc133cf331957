#!/usr/bin/env bash
# A first start in an empty working folder under a Spanish desktop: the seeded settings speak
# Spanish and the first-start mark is left; a click on a button while the splash shows reaches
# the button and sounds, which takes the mark away. A later start under a German desktop keeps
# the settings file as it is.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_display
run() {
  env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG=$1 \
    "$zondrel" --workdir "$work/w" --midi-out "file:$work/out.mid" 2>"$work/stderr" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Zondrel" | head -n 1) || {
    echo "no window appeared"; cat "$work/stderr"; exit 1
  }
}
language() { sed -n 2p "$work/w/Data/zondrel.ini" | tr -d '\r'; }

run es_ES.UTF-8
[ "$(language)" = lang_spa.txt ] || { echo "settings say $(language)"; exit 1; }
test -f "$work/w/Data/first-start" || { echo "no first-start mark"; exit 1; }
sleep 2.6   # the splash is up from 2 s to 7 s
xdotool mousemove --window "$window" 436 120 click 1   # Keys(3), where the splash used to lie
sleep 0.3
stop_program
test ! -e "$work/w/Data/first-start" || { echo "the first note left the mark"; exit 1; }
/usr/bin/python3 - "$work/out.mid" <<'PY'
import sys, mido
notes = [m.note for m in mido.MidiFile(sys.argv[1]).tracks[0] if m.type == "note_on"]
assert notes == [54], notes
PY

before=$(md5sum <"$work/w/Data/zondrel.ini")
run de_DE.UTF-8
sleep 0.5
stop_program
[ "$before" = "$(md5sum <"$work/w/Data/zondrel.ini")" ] || { echo "settings changed"; exit 1; }
test ! -e "$work/w/Data/first-start" || { echo "the mark came back"; exit 1; }
echo "first start in Spanish, the splash let the click through, later starts keep the file"
