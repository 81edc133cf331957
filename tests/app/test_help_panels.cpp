/*
 * Renders the help panels for each supported language code and inspects their pixels. Each panel
 * must show enough dark ink and differ from the other languages. Unknown codes must fall back to
 * German, and German must match the built-in artwork. Edge strips must stay free of ink.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>
#include <QString>
#include <array>

#include "app/Artwork.h"

namespace zondrel::app {
namespace {

const std::array<QString, 4> kLanguages{QStringLiteral("ger"), QStringLiteral("eng"),
                                        QStringLiteral("spa"), QStringLiteral("fre")};

// Lettering and glyph ink is far darker than the parchment, its stains and its rim.
constexpr int kInkLightness = 90;

// Counts the pixels in the area whose lightness is below kInkLightness. Both loops include the
// bottom and right edges, as QRect's bottom() and right() are inclusive.
int inkPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y).lightness() < kInkLightness) ++count;
  return count;
}

TEST(HelpPanels, EveryLanguageHasItsOwnTextAndUnknownCodesGetGerman) {
  for (int panel : {1, 2}) {
    std::array<QImage, kLanguages.size()> images;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
      SCOPED_TRACE(::testing::Message() << "panel " << panel << " " << kLanguages[i].toStdString());
      images[i] = helpPanel(panel, kLanguages[i]).toImage();
      ASSERT_EQ(images[i].size(), QSize(224, 193));
      // More than 800 ink pixels in the inner area means the panel actually carries lettering.
      EXPECT_GT(inkPixels(images[i], QRect(9, 24, 206, 150)), 800);
      // Each language is compared with every one before it, so any two of the four differ.
      for (std::size_t j = 0; j < i; ++j)
        EXPECT_NE(images[i], images[j]) << kLanguages[j].toStdString();
    }
    // "bay" and "xx" are not among the four codes, and both render exactly as the German image at
    // index 0.
    EXPECT_EQ(helpPanel(panel, QStringLiteral("bay")).toImage(), images[0]);
    EXPECT_EQ(helpPanel(panel, QStringLiteral("xx")).toImage(), images[0]);
    EXPECT_EQ(picture(panel == 1 ? Art::Help1 : Art::Help2).toImage(), images[0]);
  }
  EXPECT_NE(helpPanel(1, QStringLiteral("eng")).toImage(),
            helpPanel(2, QStringLiteral("eng")).toImage());
}

TEST(HelpPanels, TextKeepsClearOfTheEdges) {
  // Thin strips along the bottom, left and right rims; any ink there means text runs into the
  // edge.
  const QRect bottom(3, 187, 218, 4);
  const QRect left(2, 4, 5, 183);
  const QRect right(217, 4, 4, 183);
  for (int panel : {1, 2}) {
    for (const QString& language : kLanguages) {
      SCOPED_TRACE(::testing::Message() << "panel " << panel << " " << language.toStdString());
      const QImage image = helpPanel(panel, language).toImage();
      EXPECT_EQ(inkPixels(image, bottom), 0);
      EXPECT_EQ(inkPixels(image, left), 0);
      EXPECT_EQ(inkPixels(image, right), 0);
    }
  }
}

}  // namespace
}  // namespace zondrel::app
