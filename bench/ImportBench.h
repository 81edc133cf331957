#pragma once

#include <QString>

namespace zondrel::bench {

// MIDI files made lessons, as --import-midi does after reading the file: files of many tempo
// changes, and the largest file of notes the size limit lets in.
void benchMidiImport(const QString& shippedRoot);

}  // namespace zondrel::bench
