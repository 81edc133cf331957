#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace zondrel::play {

inline constexpr int kKeyMapLines = 26;

struct KeyMapResult {
  std::optional<std::array<QString, 68>> captions;  // the key letter of each button
  QString problem;
};

// The key letters from the lines of the key map file: lines 1-11 the pull group by position,
// line 13 its lowest middle button, lines 15-25 and 26 the same for the push group. A letter
// that cannot be shown refuses the map.
KeyMapResult parseKeyMap(const QStringList& lines);

}  // namespace zondrel::play
