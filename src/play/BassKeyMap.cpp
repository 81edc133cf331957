/*
 * Parses the bass key file and maps keys to bass buttons. A line's label is looked up in labels(),
 * and the key at the same index of kBassKeys becomes the key of the line's button. buttonOf and
 * labelOf go the other way through the same two parallel lists. Parsing stops at the first bad or
 * duplicate label and returns only a problem.
 */
#include "play/BassKeyMap.h"

#include <algorithm>

#include "play/KeyState.h"
#include "play/PollTable.h"

namespace zondrel::play {

namespace {

// The labels of the bass zone's keys, in the order of kBassKeys.
const QStringList& labels() {
  static const QStringList l{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                             QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                             QStringLiteral("7"), QStringLiteral("8"), QStringLiteral("9"),
                             QStringLiteral("0"), QStringLiteral("ß"), QStringLiteral("´")};
  return l;
}

}  // namespace

std::optional<int> BassKeyMap::buttonOf(int virtualKey) const {
  const auto it = std::find(keys.begin(), keys.end(), virtualKey);
  // 0 marks a button without a key, so it never matches one, even though keys holds zeros.
  if (virtualKey == 0 || it == keys.end()) return std::nullopt;
  // The button is the key's index plus one: the key at index 2 plays button 3.
  return static_cast<int>(it - keys.begin()) + 1;
}

QString BassKeyMap::labelOf(int button) const {
  if (button < 1 || button > static_cast<int>(keys.size())) return {};
  const auto* it =
      std::find(kBassKeys.begin(), kBassKeys.end(), keys.at(static_cast<std::size_t>(button - 1)));
  // The label comes from the index of the button's key in kBassKeys, so labels() must stay in
  // kBassKeys order.
  return it == kBassKeys.end() ? QString() : labels().at(it - kBassKeys.begin());
}

BassKeyMapResult parseBassKeyMap(const QStringList& lines) {
  BassKeyMapResult r;
  BassKeyMap map;
  // Line i describes button i + 1, and the messages number lines from 1 to match.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QString label = lines.at(i).trimmed();
    if (label.isEmpty()) {
      map.keys.push_back(0);
      continue;
    }
    const qsizetype k = labels().indexOf(label);
    if (k < 0) {
      r.problem = QStringLiteral("line %1: \"%2\" is not a key of the number row (1 to 0, ß, ´)")
                      .arg(i + 1)
                      .arg(label);
      return r;
    }
    const int key = kBassKeys.at(static_cast<std::size_t>(k));
    // A key named twice is refused, with the button that already has it.
    if (map.buttonOf(key)) {
      r.problem = QStringLiteral("line %1: the key \"%2\" already plays bass button %3")
                      .arg(i + 1)
                      .arg(label)
                      .arg(*map.buttonOf(key));
      return r;
    }
    map.keys.push_back(key);
  }
  while (!map.keys.empty() && map.keys.back() == 0) map.keys.pop_back();
  // A file that is empty or holds only blank lines is refused.
  if (map.keys.empty()) {
    r.problem = QStringLiteral("it names no key");
    return r;
  }
  r.map = std::move(map);
  return r;
}

BassKeyMap defaultBassKeyMap() {
  return {std::vector<int>(kBassKeys.begin(), kBassKeys.end())};
}

}  // namespace zondrel::play
