#pragma once

#include <QByteArray>

namespace zondrel::fuzz {

// Each reader of outside files, fed with the bytes of one file. Returns whether what it read
// keeps the reader's promises; a crash or a sanitizer report is a finding too.
bool readSettings(const QByteArray& bytes);
bool readLanguage(const QByteArray& bytes);
bool readNoteTable(const QByteArray& bytes);
bool readKeyMap(const QByteArray& bytes);
bool readRecord(const QByteArray& bytes);
bool readMidiFile(const QByteArray& bytes);
// A MIDI file made a lesson for G-C-F, as the import does: its tempo map, its notes, the cut.
bool importMidiFile(const QByteArray& bytes);
// The practice history, read line by line from a file of its own.
bool readHistory(const QByteArray& bytes);

}  // namespace zondrel::fuzz
