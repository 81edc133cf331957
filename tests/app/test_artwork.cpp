#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/Artwork.h"

namespace zondrel::app {
namespace {

constexpr int kArtCount = static_cast<int>(Art::Icon) + 1;

int lightness(const QImage& image, int x, int y) {
  return image.pixelColor(x, y).lightness();
}

TEST(Artwork, EveryPictureHasItsSizeAndIsCached) {
  for (int i = 0; i < kArtCount; ++i) {
    const Art art = static_cast<Art>(i);
    SCOPED_TRACE(i);
    const QSize size = artSize(art);
    ASSERT_FALSE(size.isEmpty());
    const QPixmap first = picture(art);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.size(), size);
    EXPECT_EQ(picture(art).cacheKey(), first.cacheKey());
  }
}

TEST(Artwork, BackgroundShowsARecessedSocketUnderEveryButton) {
  const QImage image = background().toImage();
  ASSERT_EQ(image.size(), QSize(1300, 700));
  // Plain wood in the right-hand column.
  const int wood = lightness(image, 900, 300);
  ASSERT_GT(wood, 60);
  for (int i = 0; i < 68; ++i) {
    const int group = i / 34;
    const int j = i % 34;
    const int column = j <= 32 ? j % 3 : 1;
    const int position = j <= 32 ? j / 3 : 11;
    const int left = 416 + 48 * column + 184 * group;
    const int top = (column == 1 ? 32 : 56) + 48 * position;
    SCOPED_TRACE(i);
    const int well = lightness(image, left + 20, top + 16);
    EXPECT_LT(well, wood / 3);
    // The socket's lower rim, just below the button, catches the light; bare lacquer would not.
    EXPECT_GT(lightness(image, left + 20, top + 35), well + 40);
  }
}

TEST(Artwork, FlagBandsAreInTheirPlaces) {
  struct Probe {
    Art flag;
    int x;
    int y;
    QColor expected;
  };
  const Probe probes[] = {
      {Art::FlagGerman, 16, 3, QColor(0, 0, 0)},
      {Art::FlagGerman, 16, 10, QColor(221, 0, 0)},
      {Art::FlagGerman, 16, 16, QColor(255, 206, 0)},
      {Art::FlagSpanish, 16, 3, QColor(170, 21, 27)},
      {Art::FlagSpanish, 16, 6, QColor(241, 191, 0)},
      {Art::FlagSpanish, 16, 14, QColor(241, 191, 0)},
      {Art::FlagSpanish, 16, 17, QColor(170, 21, 27)},
      {Art::FlagFrench, 4, 10, QColor(0, 85, 164)},
      {Art::FlagFrench, 16, 10, QColor(255, 255, 255)},
      {Art::FlagFrench, 28, 10, QColor(239, 65, 53)},
  };
  constexpr int kTolerance = 40;  // the flags carry a light sheen
  for (const Probe& probe : probes) {
    SCOPED_TRACE(::testing::Message()
                 << static_cast<int>(probe.flag) << " at " << probe.x << "," << probe.y);
    const QColor actual = picture(probe.flag).toImage().pixelColor(probe.x, probe.y);
    EXPECT_NEAR(actual.red(), probe.expected.red(), kTolerance);
    EXPECT_NEAR(actual.green(), probe.expected.green(), kTolerance);
    EXPECT_NEAR(actual.blue(), probe.expected.blue(), kTolerance);
  }
}

TEST(Artwork, CheckedLooksAreBrighterThanUncheckedOnes) {
  const std::pair<Art, Art> pairs[] = {{Art::NotesOn, Art::NotesOff},
                                       {Art::HelpOn, Art::HelpOff},
                                       {Art::NumbersOn, Art::NumbersOff}};
  auto brightness = [](Art art) {
    const QImage image = picture(art).toImage();
    long long sum = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) sum += image.pixelColor(x, y).lightness();
    return sum;
  };
  for (const auto& [on, off] : pairs) {
    SCOPED_TRACE(static_cast<int>(on));
    EXPECT_GT(brightness(on), brightness(off));
  }
}

TEST(Artwork, WindowIconOffersSmallAndLargeSizes) {
  const QIcon icon = windowIcon();
  ASSERT_FALSE(icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(64, 64)));
}

}  // namespace
}  // namespace zondrel::app
