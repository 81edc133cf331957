#!/usr/bin/env bash
# Keyboard play's letters under a real X server set to each layout in turn: the window, built on
# the X platform, must show what xkbcommon reads from the system's keyboard data for that layout.
# Layouts the server refuses to take are reported, and the test then counts as skipped (77).
set -euo pipefail
test_play=$1
source "$(dirname "$0")/lib.sh"
start_display
export QT_QPA_PLATFORM=xcb ZONDREL_TEST_MODE=1
# A key that tells each layout from the others, and its symbol there.
declare -A mark=([us]="AB01 z" [gb]="BKSL numbersign" [fr]="AB01 w" [de]="AB01 y")
checked=() refused=()
for layout in us gb fr de; do
  setxkbmap -display "$DISPLAY" -layout "$layout" || true
  read -r key symbol <<<"${mark[$layout]}"
  if ! xkbcomp -xkb "$DISPLAY" - 2>/dev/null | grep -A2 "key <$key>" | grep -q "\[ *$symbol, "; then
    refused+=("$layout")
    continue
  fi
  ZONDREL_XKB_LAYOUT=$layout "$test_play" --gtest_filter='KeyLetters.TheXServersLayoutIsShown' \
    --gtest_brief=1 >"$work/out" 2>&1 || { echo "layout $layout:"; cat "$work/out"; exit 1; }
  if grep -q SKIPPED "$work/out"; then echo "layout $layout: skipped"; cat "$work/out"; exit 1; fi
  checked+=("$layout")
done
echo "letters shown as the server's layout: ${checked[*]:-none}"
if [ ${#refused[@]} -gt 0 ]; then
  echo "the X server did not take the layouts: ${refused[*]}"
  exit 77
fi
