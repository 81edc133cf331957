#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace zondrel::play {

// Which key of the bass zone plays which bass button. The file has one line per button, from
// button 1: the label the key has on a German keyboard ("1" to "0", "ß", "´"). Keys are found by
// their place, so the zone is the number row on any keyboard. An empty line leaves its button
// without a key.
struct BassKeyMap {
  std::vector<int> keys;  // the virtual key of button k + 1; 0 for none
  // The bass button 1..n that the key plays, if any.
  std::optional<int> buttonOf(int virtualKey) const;
  // The label of button 1..n's key, empty when it has none.
  QString labelOf(int button) const;
};

struct BassKeyMapResult {
  std::optional<BassKeyMap> map;
  QString problem;  // with its line
};

BassKeyMapResult parseBassKeyMap(const QStringList& lines);
// The number row in order, for the first twelve buttons.
BassKeyMap defaultBassKeyMap();

}  // namespace zondrel::play
