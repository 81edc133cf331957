# Shared by the whole-program tests: a private X display, a working folder without the splash
# screen, and the program started on it. Source it, then call start_program ZONDREL ARGS...

work=$(mktemp -d)
xvfb=""
wm=""
app=""
pulse=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$pulse" ] && kill "$pulse" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_display() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1400x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
  unset QT_QPA_PLATFORM
}

# A window manager on the display, as on a desktop: it activates and focuses windows itself.
start_window_manager() {
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return
    sleep 0.1
  done
  echo "the window manager did not start"; exit 1
}

# A working folder whose settings turn the splash screen off, so that clicks reach the buttons.
prepare_workdir() {
  local zondrel=$1
  mkdir -p "$work/w/Data"
  /usr/bin/python3 - "$(dirname "$zondrel")/../share/zondrel/Data/zondrel.ini" "$work/w/Data/zondrel.ini" <<'PY'
import sys
lines = open(sys.argv[1], "rb").read().split(b"\r\n")
lines[lines.index(b"SPLASH:") + 1] = b"FALSE"
open(sys.argv[2], "wb").write(b"\r\n".join(lines))
PY
}

# Starts the program with the given options, by default writing its MIDI to $work/out.mid, and
# sets $window to its window; under a window manager when WITH_WINDOW_MANAGER is set.
start_program() {
  local zondrel=$1
  shift
  [ $# -gt 0 ] || set -- --midi-out "file:$work/out.mid"
  start_display
  [ -z "${WITH_WINDOW_MANAGER:-}" ] || start_window_manager
  prepare_workdir "$zondrel"
  "$zondrel" --workdir "$work/w" "$@" 2>"$work/stderr" &
  app=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name "Zondrel" | head -n 1) || {
    echo "no window appeared"; cat "$work/stderr"; exit 1
  }
  sleep 0.3
}

# Clicks the keyboard button, focuses the window and waits past the first poll.
enter_keyboard_play() {
  xdotool mousemove --window "$window" 220 580 click 1   # VRMode
  xdotool windowfocus --sync "$window"
  sleep 0.8
}

# Ends the program as closing the window does; it must exit cleanly.
stop_program() {
  kill -TERM "$app"
  local status=0
  wait "$app" || status=$?
  app=""
  [ "$status" -eq 0 ] || { echo "exit status $status"; cat "$work/stderr"; exit 1; }
}

# A sound server of the test's own: PulseAudio with one null sink "out" (48 kHz stereo), in a
# private runtime folder, reachable only through its socket there. Sets $pulse to its process.
start_pulse() {
  mkdir -m 700 "$work/pulse" "$work/pulse-home"
  HOME="$work/pulse-home" XDG_RUNTIME_DIR="$work/pulse" PULSE_RUNTIME_PATH="$work/pulse" \
    pulseaudio -n --daemonize=no --system=no --disallow-exit --exit-idle-time=-1 \
    --use-pid-file=no --log-target=stderr ${PULSE_LOG_LEVEL:+--log-level=$PULSE_LOG_LEVEL} \
    --load="module-null-sink sink_name=out rate=48000 channels=2" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
    2>"$work/pulse.log" &
  pulse=$!
  export PULSE_SERVER="unix:$work/pulse/native"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && return; sleep 0.1; done
  echo "the sound server did not start"; cat "$work/pulse.log"; exit 1
}
