#!/usr/bin/env bash
# Installs into a fresh prefix and starts the installed program as a user would: it finds its
# shipped defaults beside itself and fills the per-user working folder from them.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/zondrel share/applications/zondrel.desktop share/icons/hicolor/scalable/apps/zondrel.svg \
         share/zondrel/Data/zondrel.ini share/zondrel/Notes/Notes_G-C-F.txt share/zondrel/Data/vrkeyboard.txt; do
  test -f "$work/prefix/$f" || { echo "not installed: $f"; exit 1; }
done
# Desktop integration: valid metainfo, the icon at every theme size, a man page naming every
# option the program accepts.
meta="$work/prefix/share/metainfo/example.zondrel.Zondrel.metainfo.xml"
test -f "$meta" || { echo "not installed: metainfo"; exit 1; }
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$meta" >"$work/validate" 2>&1 || { cat "$work/validate"; exit 1; }
fi
for side in 16 24 32 48 64 128 256; do
  png="$work/prefix/share/icons/hicolor/${side}x${side}/apps/zondrel.png"
  test -f "$png" || { echo "not installed: $png"; exit 1; }
  size=$(/usr/bin/python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$png")
  [ "$size" = "${side}x${side}" ] || { echo "$png is $size"; exit 1; }
done
man="$work/prefix/share/man/man1/zondrel.1"
test -f "$man" || { echo "not installed: man page"; exit 1; }
for option in $(QT_QPA_PLATFORM=offscreen "$work/prefix/bin/zondrel" --help | grep -o -- '--[a-z-]*' | sort -u); do
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$man" || { echo "man page lacks $option"; exit 1; }
done

if ls "$work/prefix/share/zondrel/Records" | grep -q -v '^Lessons_\|^Records_'; then
  echo "unexpected files in share/zondrel/Records"; exit 1
fi

export XDG_DATA_HOME="$work/home" QT_QPA_PLATFORM=offscreen
"$work/prefix/bin/zondrel" --midi-out none 2>"$work/stderr" &
app=$!
for _ in $(seq 50); do [ -f "$work/home/Zondrel/Data/zondrel.ini" ] && break; sleep 0.1; done
sleep 0.5
kill -TERM "$app"
wait "$app"
for f in Data/zondrel.ini Data/lang_eng.txt Notes/Notes_A-D-G.txt; do
  test -f "$work/home/Zondrel/$f" || { echo "working folder not filled: $f"; cat "$work/stderr"; exit 1; }
done
test -n "$(ls "$work/home/Zondrel/Records")" || { echo "no records shipped"; exit 1; }
if grep -q "shipped defaults were not found" "$work/stderr"; then cat "$work/stderr"; exit 1; fi
# The installed program finds its print module: an SVG export goes through it.
lesson=$(ls "$work/home/Zondrel/Records"/Lessons_*.txt | head -n 1)
"$work/prefix/bin/zondrel" --tablature "$lesson" "$work/lesson.svg" 2>"$work/stderr" ||
  { echo "installed program did not export SVG"; cat "$work/stderr"; exit 1; }
grep -q "<svg" "$work/lesson.svg" || { echo "the installed program wrote no SVG"; exit 1; }
echo "installed and started"
