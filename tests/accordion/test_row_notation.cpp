#include <gtest/gtest.h>

#include "accordion/RowNotation.h"

using namespace zondrel::accordion;

TEST(RowNotation, CaptionsFollowRowsAndPositions) {
  const struct {
    const char* tuning;
    std::vector<std::pair<int, const char*>> captions;
  } cases[] = {
      {"G-C-F",
       {{0, "G1"},
        {1, "C1"},
        {2, "F1"},
        {30, "G11"},
        {31, "C11"},
        {32, "F11"},
        {33, "C12"},
        {34, "G1"},
        {65, "C11"},
        {67, "C12"}}},
      {"Bb-Eb-Ab", {{0, "Bb1"}, {4, "Eb2"}, {32, "Ab11"}, {33, "Eb12"}, {36, "Ab1"}}},
      {"G-C-Fis", {{2, "Fi1"}, {32, "Fi11"}}},
      {"Long-SecondNam-F", {{0, "Long1"}, {1, "SecondNam1"}}},
  };
  for (const auto& c : cases) {
    const auto rows = splitRowNames(QString::fromLatin1(c.tuning));
    ASSERT_TRUE(rows) << c.tuning;
    const auto captions = rowNumberCaptions(*rows);
    for (const auto& [button, caption] : c.captions) {
      EXPECT_EQ(captions[static_cast<std::size_t>(button)], QString::fromLatin1(caption))
          << c.tuning << " button " << button;
    }
  }
}

TEST(RowNotation, NamesWithoutTwoDashesInPlaceAreRefused) {
  for (const char* t : {"GCF", "G-CF", "", "G-CCCCCCCCCC-F"}) {
    EXPECT_FALSE(splitRowNames(QString::fromLatin1(t))) << t;
  }
}

TEST(RowNotation, FontSizeFollowsTheTuningNameLength) {
  EXPECT_EQ(rowNumberFontPoints(QStringLiteral("G-C-F")), std::nullopt);
  EXPECT_EQ(rowNumberFontPoints(QStringLiteral("A-B")), 12.0);
  EXPECT_EQ(rowNumberFontPoints(QStringLiteral("Bb-Eb-Ab")), 10.0);
}
