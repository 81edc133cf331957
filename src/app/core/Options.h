#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zondrel::app {

// The command line of the platform layer. The program's behaviour itself is configured by its
// settings file alone.
struct Options {
  QString midiOut = QStringLiteral("synth");
  QString soundFont;
  QString audioDriver;
  QString workDir;
  bool listMidiPorts = false;
  bool help = false;
  bool version = false;
  // --tablature RECORD OUT: the record's tablature written to a PDF or SVG file, no window.
  bool tablature = false;
  QString tablatureRecord;
  QString tablatureOut;
  QString tabStyle = QStringLiteral("alpine");
  QString paper = QStringLiteral("a4");
};

struct OptionsResult {
  std::optional<Options> options;
  QString error;  // set when the command line cannot be used
};

OptionsResult parseOptions(const QStringList& arguments);
QString optionsHelpText();

}  // namespace zondrel::app
