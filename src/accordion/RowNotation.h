#pragma once

#include <QString>
#include <array>
#include <optional>

#include "accordion/Grid.h"

namespace zondrel::accordion {

struct RowNames {
  QString first;   // left column
  QString second;  // middle column
  QString third;   // right column, at most two characters
};

// Splits a tuning name such as "G-C-F" into its three row names. Nothing when it does not hold
// two "-", the second within the ten characters after the first.
std::optional<RowNames> splitRowNames(const QString& tuning);

// Every button labelled with its row name and its position in the row, counted from the top
// from 1; both bellows groups are numbered alike.
std::array<QString, kButtonCount> rowNumberCaptions(const RowNames& rows);

// The button font size the notation asks for with this tuning name, or nothing to keep it.
std::optional<double> rowNumberFontPoints(const QString& tuning);

}  // namespace zondrel::accordion
