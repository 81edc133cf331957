/*
 * Turns a tuning name into row-number notation: splitRowNames cuts the name into three row names,
 * rowNumberCaptions joins each with a button's place in the grid, and rowNumberFontPoints picks
 * the font size for that name.
 */
#include "accordion/RowNotation.h"

namespace zondrel::accordion {

std::optional<RowNames> splitRowNames(const QString& t) {
  const qsizetype first = t.indexOf(u'-');  // 0-based position of the first "-"
  if (first < 0) return std::nullopt;
  // Only the ten characters after the first "-" are searched. For "G-C-F": first = 1, mid(2, 10) =
  // "C-F", within = 1, second = 3, which gives "G", "C" and mid(4, 2) = "F".
  const qsizetype within = t.mid(first + 1, 10).indexOf(u'-');
  if (within < 0) return std::nullopt;
  const qsizetype second = first + 1 + within;
  return RowNames{t.left(first), t.mid(first + 1, second - first - 1), t.mid(second + 1, 2)};
}

std::array<QString, kButtonCount> rowNumberCaptions(const RowNames& rows) {
  std::array<QString, kButtonCount> captions;
  const QString* names[3] = {&rows.first, &rows.second, &rows.third};
  for (int button = 0; button < kButtonCount; ++button) {
    const GridPlace p = gridPlace(button);
    // The grid column picks one of the three row names and the position is counted from 1, so
    // column 0 at position 2 reads "G3".
    captions[static_cast<std::size_t>(button)] = *names[p.column] + QString::number(p.position + 1);
  }
  return captions;
}

// Names of up to 3 characters get 12 points and names over 5 get 10; names of 4 or 5 characters
// give nothing.
std::optional<double> rowNumberFontPoints(const QString& tuning) {
  if (tuning.size() <= 3) return 12;
  if (tuning.size() > 5) return 10;
  return std::nullopt;
}

}  // namespace zondrel::accordion
