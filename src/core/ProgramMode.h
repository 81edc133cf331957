#pragma once

namespace zondrel::core {

// What the program is doing; exactly one at a time. Practice modes join here.
// Practice: wait mode runs; the keyboard is polled for the learner's chords.
enum class ProgramMode {
  FreePlay,
  KeyboardPlay,
  LiveRecording,
  Playback,
  Editor,
  ChordTest,
  Practice
};

}  // namespace zondrel::core
