#pragma once

namespace zondrel::core {

// What a window message is about. A later success of the same kind makes a failure message
// untrue, so it is taken down; General messages stay until they time out or are dismissed.
enum class NoticeTopic {
  General,
  NoteTable,
  Record,
  Language,
  KeyMap,
  Settings,
  SaveRecord,
  MidiInput
};

}  // namespace zondrel::core
