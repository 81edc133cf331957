#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "app/artwork/Rendering.h"
#include "app/artwork/stock/StockPictures.h"

namespace zondrel::app::artwork {
namespace {

// The largest difference in any channel; a PNG keeps colours unpremultiplied, so half-transparent
// pixels may come back one step off.
int largestDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  int largest = 0;
  for (int row = 0; row < x.height(); ++row) {
    const auto* p = reinterpret_cast<const uchar*>(x.constScanLine(row));
    const auto* q = reinterpret_cast<const uchar*>(y.constScanLine(row));
    for (int i = 0; i < x.width() * 4; ++i) largest = std::max(largest, std::abs(p[i] - q[i]));
  }
  return largest;
}

TEST(StockPictures, EveryShippedPictureIsWhatThePaintingCodeDrawsToday) {
  const std::vector<NamedPicture> all = everyPicture();
  // Every Art, the background, two panels in four languages and the icon's extra sizes.
  EXPECT_EQ(all.size(), std::size_t(kArtCount + 1 + 8 + std::size(kIconSides)));
  for (const NamedPicture& named : all) {
    SCOPED_TRACE(named.name.toStdString());
    const QImage shipped = shippedPicture(named.name);
    ASSERT_FALSE(shipped.isNull());
    const QImage painted = named.paint().toImage();
    ASSERT_EQ(shipped.size(), painted.size());
    EXPECT_LE(largestDifference(shipped, painted), 1);
    if (!named.paintAt) continue;
    const QImage sharp = shippedPicture(named.name + sharpSuffix());
    const QImage paintedSharp = named.paintAt(kSharpScale).toImage();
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

}  // namespace
}  // namespace zondrel::app::artwork
