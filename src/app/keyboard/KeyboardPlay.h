#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::keyboard {

// Draws what the keyboard flow tells: the bellows direction, the markers of a chord sounded,
// and hands wait mode its chords.
void WireKeyboardPlay(app::Form1& form);
// Starts keyboard play; nothing while it is on.
void VRMode_Click(app::Form1& form);
// Switches keyboard play on, or off while it is on. A picked record stays picked.
void ToggleKeyboardMode(app::Form1& form);
// One poll of the keyboard: forms the chord of the held keys and sounds it when it changed.
void Online_Timer(app::Form1& form);
// A polled key went down or up: polls at once while keyboard play is on.
void KeysChanged(app::Form1& form);
// Wait mode polls the keys as keyboard play does, without its view, and tells each chord to
// the window's chordPlayed. ESC stops wait mode.
void StartPracticeKeys(app::Form1& form);
void StopPracticeKeys(app::Form1& form);
// The keyboard's layout may have changed: keyboard play shows the letters of the one now in use.
void KeyboardLayoutChanged(app::Form1& form);
// A live recording started or stopped: it wants the poll on every interval.
void RecordingChanged(app::Form1& form);

}  // namespace zondrel::app::keyboard
