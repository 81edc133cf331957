#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zondrel::app {

// The command line of the platform layer. The program's behaviour itself is configured by its
// settings file alone.
struct Options {
  QString midiOut = QStringLiteral("synth");
  QString midiIn;              // "port:NAME"; empty opens no input
  int bellowsController = -1;  // the MIDI controller whose values from 64 up mean push
  QString soundFont;
  QString audioDriver;
  QString workDir;
  bool listMidiPorts = false;
  bool help = false;
  bool version = false;
};

struct OptionsResult {
  std::optional<Options> options;
  QString error;  // set when the command line cannot be used
};

OptionsResult parseOptions(const QStringList& arguments);
QString optionsHelpText();

}  // namespace zondrel::app
