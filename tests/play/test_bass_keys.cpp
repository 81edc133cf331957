/*
 * Reads the shipped bass key map and hand-made ones, checking that each number-row key plays the
 * bass button given by its line, that scan codes and Qt keys translate to the same virtual keys,
 * and that unknown, repeated or missing keys are refused with a message naming the line.
 */
#include <gtest/gtest.h>

#include "play/BassKeyMap.h"
#include "play/KeyState.h"
#include "play/PhysicalKeys.h"
#include "play/PollTable.h"
#include "text/TextFile.h"

using namespace zondrel;

// The shipped map is the number row in order, and each of its keys is found by its place.
TEST(BassKeys, TheShippedMapIsTheNumberRowFoundByPlace) {
  const auto lines =
      text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Data/vrbass.txt"));
  ASSERT_TRUE(lines);
  const play::BassKeyMapResult r = play::parseBassKeyMap(*lines);
  ASSERT_TRUE(r.map) << r.problem.toStdString();
  EXPECT_EQ(r.map->keys, play::defaultBassKeyMap().keys);
  // Button 11 carries the label ß; button 13 lies past the twelve keys and has none.
  EXPECT_EQ(r.map->labelOf(11), QStringLiteral("ß"));
  EXPECT_EQ(r.map->labelOf(13), QString());

  // evdev 2..13 is the number row on every layout; X adds 8.
  for (unsigned code = 2; code <= 13; ++code) {
    const int key = play::virtualKeyFromScanCode(play::ScanCodeKind::XkbEvdev, code + 8);
    // evdev code 2 plays button 1, so the button is the code minus one.
    EXPECT_EQ(r.map->buttonOf(key), static_cast<int>(code) - 1) << "evdev " << code;
    EXPECT_TRUE(play::isPolledKey(key));
  }
  EXPECT_EQ(play::virtualKeyFromQtKey(Qt::Key_5), '5');
  EXPECT_EQ(play::virtualKeyFromQtKey(Qt::Key_ssharp), play::vk::kOem4);
}

TEST(BassKeys, AMapIsReadInItsOrderAndABadOneIsRefusedWithItsLine) {
  const play::BassKeyMapResult swapped = play::parseBassKeyMap(
      {QStringLiteral("2"), QStringLiteral("1"), QString(), QStringLiteral("0")});
  ASSERT_TRUE(swapped.map);
  EXPECT_EQ(swapped.map->buttonOf('2'), 1);
  EXPECT_EQ(swapped.map->buttonOf('1'), 2);
  EXPECT_EQ(swapped.map->buttonOf('3'), std::nullopt);
  EXPECT_EQ(swapped.map->buttonOf('0'), 4);
  // Key code 0 plays no button.
  EXPECT_EQ(swapped.map->buttonOf(0), std::nullopt);

  const struct {
    QStringList lines;
    const char* problem;
  } bad[] = {
      {{QStringLiteral("1"), QStringLiteral("Q")}, "line 2: \"Q\" is not a key of the number row"},
      {{QStringLiteral("1"), QStringLiteral("1")},
       "line 2: the key \"1\" already plays bass button 1"},
      {{QString(), QString()}, "it names no key"},
  };
  for (const auto& c : bad) {
    const play::BassKeyMapResult r = play::parseBassKeyMap(c.lines);
    EXPECT_FALSE(r.map);
    EXPECT_TRUE(r.problem.startsWith(QString::fromUtf8(c.problem))) << r.problem.toStdString();
  }
}
