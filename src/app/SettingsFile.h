#pragma once

#include <QString>

namespace zondrel::app {

class Form1;

inline const QString kSettingsFile = QStringLiteral("zondrel");

// Reads the settings file into the state. A missing, unreadable or broken file (one that holds
// no key, or ends within an entry) is reported once and put back from the shipped defaults,
// keeping every value that could be read. A file that lacks some entries is reported and left
// as it is; those values keep their start-up values. Returns the stored instrument: 0 for
// "FALSE", else 1..128.
int ReadSettings(Form1& form);

// Rewrites the settings file with the line after key replaced by value; reports a failure in
// the window and leaves the file as it was.
void SaveSettings(Form1& form, const QString& key, const QString& value);

}  // namespace zondrel::app
