#!/usr/bin/env bash
# The default output, the embedded synthesizer, sounds through a real sound server: a PulseAudio
# server of the test's own with a null sink, the program started with no MIDI option and the
# PulseAudio driver asked for, one click on an accordion button, and the sink's monitor
# recorded. The recording must hold the button's note at its pitch.
set -euo pipefail
zondrel=$1
source "$(dirname "$0")/lib.sh"
start_pulse
start_program "$zondrel" --audio-driver pulseaudio
grep -q "sound is off\|Audio driver" "$work/stderr" && { echo "no sound output:"; cat "$work/stderr"; exit 1; }

parec -d out.monitor --raw --format=s16le --rate=48000 --channels=1 --latency-msec=20 \
  >"$work/rec.raw" &
rec=$!
sleep 0.5
# Keys(1), the G-C-F layout's F3 (MIDI note 53), which sounds until the next click.
xdotool mousemove --window "$window" 484 48 click 1
sleep 1.2
kill "$rec"
wait "$rec" || true
stop_program

/usr/bin/python3 - "$work/rec.raw" 53 <<'PY'
import sys
import numpy as np
rate = 48000
x = np.fromfile(sys.argv[1], dtype="<i2").astype(np.float64) / 32768
expected = 440 * 2 ** ((int(sys.argv[2]) - 69) / 12)
loud = np.flatnonzero(np.abs(x) > 0.01)  # -40 dBFS
assert loud.size, "the recording is silent"
# Half a second of the sustained sound, past the attack.
start = loud[0] + rate // 10
w = x[start:start + rate // 2]
assert w.size == rate // 2, "the note is too short"
w = w - w.mean()
spectrum = np.fft.rfft(w, 2 * w.size)
ac = np.fft.irfft(spectrum * np.conj(spectrum))[:w.size]
ac /= ac[0]
# The period: the first lag where the autocorrelation comes close to its highest peak between
# 50 Hz and 2 kHz, refined between samples by a parabola through the neighbours.
lo, hi = rate // 2000, rate // 50
best = ac[lo:hi].max()
lag = lo + next(i for i in range(hi - lo) if ac[lo + i] >= 0.9 * best and
                ac[lo + i] >= ac[lo + i - 1] and ac[lo + i] >= ac[lo + i + 1])
a, b, c = ac[lag - 1], ac[lag], ac[lag + 1]
period = lag + 0.5 * (a - c) / (a - 2 * b + c)
pitch = rate / period
cents = 1200 * np.log2(pitch / expected)
peak = 20 * np.log10(np.abs(x).max())
print(f"recorded {pitch:.2f} Hz, expected {expected:.2f} Hz: {cents:+.1f} cents; peak {peak:.1f} dBFS")
assert abs(cents) <= 30, cents
PY
