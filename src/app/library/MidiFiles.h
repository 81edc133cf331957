#pragma once

#include <QString>

#include "records/MidiImport.h"

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

// Wires the two buttons: their clicks, their captions in the chosen language, and their
// visibility, which follows the record list's.
void bindMidiButtons(app::Form1& form);
// Writes the steps in the list (a loaded record or lesson, or the one in the editor) as a
// Standard MIDI File at the current tempo and instrument.
void ExportMidi_Click(app::Form1& form);
// Makes a lesson of a MIDI file for the current tuning and opens it in the editor for checking;
// it is saved from there like any other.
void ImportMidi_Click(app::Form1& form);

// What the two buttons do once the file (and for an import the part and tempo) is chosen.
// Each says in the window what it did or why it could not; returns whether it did it.
bool ExportMidiFile(app::Form1& form, const QString& path);
bool ImportMidiFile(app::Form1& form, const QString& path, const MidiImportOptions& options);

}  // namespace zondrel::app::library
