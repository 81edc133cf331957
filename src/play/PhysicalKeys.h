#pragma once

namespace zondrel::play {

enum class ScanCodeKind {
  None,      // no scan codes: keys by their Qt key
  XkbEvdev,  // X11 and Wayland: evdev code + 8
  WindowsSet1,
};

// The virtual-key code that a German keyboard gives at the key's physical position, for the
// keys the keyboard poll reads (the treble's 34, the bass zone on the number row, F1, Space,
// ESC); 0 for any other key.
int virtualKeyFromScanCode(ScanCodeKind kind, unsigned scanCode);

// The Linux evdev code of the physical key where a German keyboard gives virtualKey; 0 for a key
// the keyboard poll does not read.
unsigned evdevCodeOf(int virtualKey);

// For events without a scan code: the virtual key of the key's label (Qt::Key value).
int virtualKeyFromQtKey(int qtKey);

}  // namespace zondrel::play
