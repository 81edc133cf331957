#pragma once

#include <QString>

namespace zondrel::core {

// The numeric value of a text as the settings file means it: the number at its start, blanks
// skipped; 0 when it does not start with a number. "40", " 40", "40 Bass" and "4 0" read 40.
double numericValue(const QString& text);

}  // namespace zondrel::core
