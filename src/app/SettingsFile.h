#pragma once

#include <QString>

namespace zondrel::app {

class Form1;

inline const QString kSettingsFile = QStringLiteral("zondrel");

// Reads the settings file into the state. A missing, unreadable or broken file is reported once
// and put back from the shipped defaults, keeping every value that could be read. Returns the
// stored instrument: 0 for "FALSE", else 1..128.
int ReadSettings(Form1& form);

// Rewrites the settings file with the line after key replaced by value; reports a failure in
// the window and leaves the file as it was.
void SaveSettings(Form1& form, const QString& key, const QString& value);

}  // namespace zondrel::app
