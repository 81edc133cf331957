/*
 * Checks three things about the shipped artwork. First, each picture shipped as a resource is
 * compared against the code that paints it. Second, stockPicture is expected to call its painter
 * only when no matching picture is shipped at the requested size. Third, the raw picture format
 * must decode back to the same image and give a null image for any damaged byte sequence.
 * largestDifference converts both images to premultiplied ARGB first, so colour bits hidden under
 * zero alpha do not count as a difference.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QResource>
#include <algorithm>
#include <cstdlib>

#include "app/artwork/RawPicture.h"
#include "app/artwork/Rendering.h"
#include "app/artwork/stock/StockPictures.h"

namespace zondrel::app::artwork {
namespace {

// The largest difference in any channel, compared as premultiplied colours.
int largestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Both images must have the same size; every caller asserts this before calling.
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const uchar*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const uchar*>(y.constScanLine(row));
    // This format uses four bytes per pixel, so width * 4 covers every channel of the row, and any
    // padding at the row's end is skipped.
    for (int i = 0; i < x.width() * 4; ++i) largest = std::max(largest, std::abs(p[i] - q[i]));
  }
  return largest;
}

TEST(StockPictures, EveryShippedPictureIsWhatThePaintingCodeDrawsToday) {
  // everyPicture lists each picture with its painter and, where one exists, a painter for a larger
  // scale.
  const std::vector<NamedPicture> all = everyPicture();
  // Every Art, the background, two panels in four languages and the icon's extra sizes.
  EXPECT_EQ(all.size(), std::size_t(kArtCount + 1 + 8 + std::size(kIconSides)));
  for (const NamedPicture& named : all) {
    SCOPED_TRACE(named.name.toStdString());
    const QImage shipped = shippedPicture(named.name);
    ASSERT_FALSE(shipped.isNull());
    // Read in place from the program's own copy, not copied at every start.
    const QResource raw(QStringLiteral(":/artwork/") + named.name + kRawPictureSuffix);
    const uchar* bits = shipped.constBits();
    // The pixel pointer lies inside the resource's bytes only when the image wraps the resource
    // data instead of owning a copy.
    EXPECT_TRUE(bits > raw.data() && bits < raw.data() + raw.size());
    const QImage painted = named.paint().toImage();
    ASSERT_EQ(shipped.size(), painted.size());
    // A difference of one per channel allows for rounding between the stored and freshly painted
    // pixels.
    EXPECT_LE(largestDifference(shipped, painted), 1);
    // Pictures without paintAt have no sharp variant to compare.
    if (!named.paintAt) continue;
    const QImage sharp = shippedPicture(named.name + sharpSuffix());
    const QImage paintedSharp = named.paintAt(kSharpScale).toImage();
    // The sharp variant must be exactly twice the plain picture's size in both directions.
    ASSERT_EQ(sharp.size(), painted.size() * 2);
    ASSERT_EQ(paintedSharp.size(), sharp.size());
    EXPECT_LE(largestDifference(sharp, paintedSharp), 1);
  }
}

TEST(StockPictures, AMissingOrMisfitPictureIsPaintedAfresh) {
  struct Case {
    QString name;
    QSize size;
    bool painted;
  };
  // The shipped background at its own size is used as it is. An unknown name, or the background at
  // a size other than its own, calls the painter. In every case the result has the size asked for.
  const Case cases[] = {
      {backgroundName(), kBackgroundSize, false},
      {QStringLiteral("no-such-picture"), QSize(10, 10), true},
      {backgroundName(), QSize(10, 10), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    bool called = false;
    const QPixmap result = stockPicture(c.name, c.size, [&] {
      called = true;
      QPixmap fresh(c.size);
      fresh.fill(Qt::red);
      return fresh;
    });
    EXPECT_EQ(called, c.painted);
    EXPECT_EQ(result.size(), c.size);
  }
}

TEST(StockPictures, ARawPictureComesBackWholeOrNotAtAll) {
  QImage image(7, 3, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    // Colour values vary with position (x * 30 up to 180, y * 80 up to 160), so any swapped or
    // shifted pixel changes the comparison. An alpha of 200 keeps every pixel partly transparent.
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 30, y * 80, 5, 200));
  }
  const QByteArray bytes = encodeRawPicture(image);
  // One byte in front shows the copy taken where the rows would sit unaligned.
  const QByteArray shifted = QByteArray(1, '\0') + bytes;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  EXPECT_EQ(decodeRawPicture(data, bytes.size()), image);
  // Decoding from an odd address must give the same image as decoding from the aligned copy.
  EXPECT_EQ(decodeRawPicture(reinterpret_cast<const uchar*>(shifted.constData()) + 1, bytes.size()),
            image);
  QByteArray wrongFormat = bytes;
  // Writing 99 into byte 4 makes the "unknown format" case in the list below.
  wrongFormat[4] = 99;
  const struct {
    const char* what;
    QByteArray bytes;
  } broken[] = {
      {"cut short", bytes.left(bytes.size() - 1)},
      {"too long", bytes + 'x'},
      {"header only", bytes.left(20)},
      {"not a picture", QByteArray("PNG and the rest")},
      {"unknown format", wrongFormat},
  };
  // Each damaged form must decode to a null image rather than a partial one. The forms are one
  // byte short, one byte long, header only, foreign bytes and an unknown format.
  for (const auto& b : broken) {
    EXPECT_TRUE(
        decodeRawPicture(reinterpret_cast<const uchar*>(b.bytes.constData()), b.bytes.size())
            .isNull())
        << b.what;
  }
}

}  // namespace
}  // namespace zondrel::app::artwork
