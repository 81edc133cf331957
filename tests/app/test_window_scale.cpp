#include <QTest>
#include <cmath>

#include "FormFixture.h"
#include "app/Artwork.h"
#include "app/controls/ControlBase.h"
#include "core/DesignScale.h"

using namespace zondrel;

namespace {

// Every named control of the window with its place and font size at the design size.
struct Seen {
  QWidget* widget;
  QRect geometry;
  int fontPixels;
};

class WindowScale : public test::FormFixture {
 protected:
  std::vector<Seen> seeAll() {
    std::vector<Seen> all;
    for (QWidget* w : form->findChildren<QWidget*>()) {
      if (w->objectName().isEmpty() || w->objectName().startsWith(QStringLiteral("qt_"))) continue;
      all.push_back({w, w->geometry(), w->font().pixelSize()});
    }
    return all;
  }
  // Resizes the window as the user does and lets it lay itself out.
  void resizeTo(QSize size) {
    form->resize(size);
    QCoreApplication::processEvents();
  }
  // A point of the window, given in pixels of the design.
  QPoint atDesign(QPointF designPoint) const {
    return (designPoint * form->scale() + offset()).toPoint();
  }
  QPointF offset() const {
    const QSizeF picture = QSizeF(form->frame().designSize()) * form->scale();
    return QPointF((form->width() - picture.width()) / 2, (form->height() - picture.height()) / 2);
  }
};

}  // namespace

TEST_F(WindowScale, EveryControlKeepsItsProportionsAtOneAndAHalf) {
  app::Form1& f = start();
  ASSERT_EQ(f.size(), QSize(1011, 678));
  // As the user first sees it: painted, with what follows the first paint done.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  QTest::qWait(50);
  const std::vector<Seen> before = seeAll();
  ASSERT_GT(before.size(), 150u);
  resizeTo(QSize(1517, 1017));
  EXPECT_NEAR(f.scale(), 1.5, 0.001);
  for (const Seen& s : before) {
    SCOPED_TRACE(s.widget->objectName().toStdString());
    const QRect now = s.widget->geometry();
    EXPECT_NEAR(now.x(), s.geometry.x() * 1.5, 1.5);
    EXPECT_NEAR(now.y(), s.geometry.y() * 1.5, 1.5);
    EXPECT_NEAR(now.width(), s.geometry.width() * 1.5, 1.5);
    EXPECT_NEAR(now.height(), s.geometry.height() * 1.5, 1.5);
    EXPECT_NEAR(s.widget->font().pixelSize(), s.fontPixels * 1.5, 1.0);
  }
  resizeTo(QSize(1011, 678));
  for (const Seen& s : before) {
    EXPECT_EQ(s.widget->geometry(), s.geometry) << s.widget->objectName().toStdString();
    EXPECT_EQ(s.widget->font().pixelSize(), s.fontPixels) << s.widget->objectName().toStdString();
  }
}

TEST_F(WindowScale, AWiderWindowKeepsTheShapeWithMarginsAndClicksHitTheirButton) {
  app::Form1& f = start();
  const QRect key0 = f.Keys(0)->geometry();
  resizeTo(QSize(2400, 1017));  // wider than the design: margins left and right
  EXPECT_NEAR(f.scale(), 1.5, 0.001);
  EXPECT_NEAR(offset().x(), (2400 - 1011 * 1.5) / 2, 0.5);
  EXPECT_NEAR(f.Keys(0)->x(), offset().x() + key0.x() * 1.5, 1.0);
  for (int i : {0, 17, 33, 34, 50, 67}) {
    const QRect design = f.Keys(i)->geometry();
    const QPointF centreInDesign = (QPointF(design.center()) - offset()) / f.scale();
    const QPoint at = atDesign(centreInDesign);
    EXPECT_EQ(f.childAt(at), f.Keys(i)) << "button " << i;
  }
  // Controls beyond the design's right edge (the closed side panel's) stay out of the margin.
  QWidget* panelButton = f.ui().MinusIns;
  ASSERT_GT(panelButton->x(), offset().x() + 1011 * 1.5);
  EXPECT_EQ(f.childAt(panelButton->geometry().center()), nullptr);
  QTest::mouseClick(f.ui().Expand, Qt::LeftButton);
  EXPECT_EQ(f.childAt(panelButton->geometry().center()), panelButton) << "the open panel shows";
  QTest::mouseClick(f.ui().Expand, Qt::LeftButton);

  const QPoint at = f.Keys(20)->geometry().center();
  // Through the window, as the platform delivers it, to whichever control lies there.
  QTest::mouseClick(f.windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  EXPECT_EQ(f.Keys(20)->backColor(), f.state().highlightColour) << "the click reached button 20";
  EXPECT_NE(f.Keys(19)->backColor(), f.state().highlightColour);
  EXPECT_NE(f.Keys(21)->backColor(), f.state().highlightColour);
}

TEST_F(WindowScale, StoredPlacesStayInDesignUnits) {
  app::Form1& f = start();
  resizeTo(QSize(1517, 1017));
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  f.move(900, 40);
  const int left = f.frame().leftTwips();
  EXPECT_NEAR(left, 900 / 1.5 * 15, 15);
  QTest::mouseClick(f.ui().Expand, Qt::LeftButton);
  EXPECT_EQ(f.frame().widthTwips(), 19350);
  EXPECT_NEAR(f.width(), 1290 * 1.5, 1) << "the window grows by the panel at its scale";
  EXPECT_NEAR(f.scale(), 1.5, 0.001);
  EXPECT_NEAR(f.frame().leftTwips(), left - 2000, 30);
  QTest::mouseClick(f.ui().Expand, Qt::LeftButton);
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  EXPECT_NEAR(f.frame().leftTwips(), left, 30);
}

TEST_F(WindowScale, ControlsMovedInCodeFollowTheScale) {
  app::Form1& f = start();
  resizeTo(QSize(1517, 1017));
  // The editor's compact layout narrows the step list by 70 pixels of the design.
  f.ui().Shrink->show();
  f.ui().Shrink->click();
  EXPECT_NEAR(f.ui().EditBox->width(), (193 - 70) * 1.5, 1.5);
  EXPECT_NEAR(f.ui().TestAccords->x(), offset().x() + (856 - 30) * 1.5, 1.5);
  f.ui().Shrink->click();
  EXPECT_NEAR(f.ui().EditBox->width(), 193 * 1.5, 1.5);

  // A control moved with QWidget's own call, in pixels of the design, then shown.
  QWidget* splash = f.ui().Splashscreen;
  splash->move(368, 112);
  splash->show();
  EXPECT_EQ(splash->pos(), atDesign(QPointF(368, 112)));
  resizeTo(QSize(1011, 678));
  EXPECT_EQ(splash->pos(), QPoint(368, 112));

  // A control made in code and placed in twips.
  auto* made = new app::Label(&f);
  made->setObjectName(QStringLiteral("made"));
  resizeTo(QSize(1517, 1017));
  f.placeDesign(made, 1500, 3000, 3000, 450);
  EXPECT_EQ(made->geometry(), QRect(atDesign(QPointF(100, 200)), QSize(300, 45)));
  EXPECT_EQ(f.designTwips(made), QRect(1500, 3000, 3000, 450));

  // A marker over a sounding button sits over it at any scale.
  f.showMarker(1, 10, QStringLiteral("X"));
  EXPECT_NEAR(f.Acco2(1)->x(), f.Keys(10)->x() - 3 * 1.5, 1.5);
  EXPECT_NEAR(f.Acco2(1)->y(), f.Keys(10)->y() - 3 * 1.5, 1.5);
}

TEST(SharpPictures, TheWindowsPicturesComeAtTheResolutionAsked) {
  const QPixmap play = app::picture(app::Art::Play);
  ASSERT_EQ(play.size(), QSize(73, 25));
  EXPECT_EQ(app::sharpPicture(play, 1.0).cacheKey(), play.cacheKey());
  const struct {
    double ratio;
    QSize pixels;
  } cases[] = {{1.5, {146, 50}}, {2.0, {146, 50}}, {3.0, {219, 75}}};
  for (const auto& c : cases) {
    const QPixmap sharp = app::sharpPicture(play, c.ratio);
    EXPECT_EQ(sharp.size(), c.pixels) << c.ratio;
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(73, 25)) << c.ratio;
  }
  const QPixmap background = app::background();
  EXPECT_EQ(app::sharpPicture(background, 2).size(), background.size() * 2);
  QPixmap foreign(10, 10);
  foreign.fill(Qt::red);
  EXPECT_EQ(app::sharpPicture(foreign, 2).size(), QSize(10, 10)) << "not one of the window's";
}

TEST(DesignScale, FitsTheDesignAndSharesTheRestAsMargins) {
  const struct {
    QSize window;
    double factor;
    QPointF offset;
  } cases[] = {
      {{1011, 678}, 1.0, {0, 0}},    {{2022, 1356}, 2.0, {0, 0}}, {{2022, 678}, 1.0, {505.5, 0}},
      {{1011, 1356}, 1.0, {0, 339}}, {{505, 339}, 0.5, {0, 0}},
  };
  for (const auto& c : cases) {
    const core::DesignScale s(QSize(1011, 678), c.window);
    EXPECT_NEAR(s.factor(), c.factor, 0.001) << c.window.width() << "x" << c.window.height();
    EXPECT_NEAR(s.offset().x(), c.offset.x(), 0.5);
    EXPECT_NEAR(s.offset().y(), c.offset.y(), 0.5);
  }
  // At the design size every place in twips lands on the pixel the fixed window used.
  const core::DesignScale one(QSize(1011, 678), QSize(1011, 678));
  for (int twips : {0, 7, 8, 112, 113, 12840, 14460, 19185}) {
    EXPECT_EQ(one.fromTwips(QRect(twips, twips, twips, twips), true),
              QRect(app::twipsToPixels(twips), app::twipsToPixels(twips), app::twipsToPixels(twips),
                    app::twipsToPixels(twips)))
        << twips;
  }
}

// The design's extras live beside the widgets; a widget's go with it, so that a later widget at
// the same address starts without them.
TEST(DesignExtras, FollowTheirWidgetAndGoWithIt) {
  auto* window = new QWidget;
  auto* label = new QWidget(window);
  EXPECT_EQ(app::designScaleOf(label), 1.0);
  EXPECT_FALSE(app::hasFontPoints(label));
  app::setDesignScale(window, 1.5);
  app::setFontPoints(label, 10);
  app::setTag(label, QStringLiteral("held"));
  EXPECT_EQ(app::designScaleOf(label), 1.5);
  EXPECT_EQ(app::fontPoints(label), 10);
  EXPECT_EQ(label->font().pixelSize(), 20);  // 10 points at 96 dpi, times 1.5
  EXPECT_EQ(app::tagOf(label), QStringLiteral("held"));
  const QWidget* gone = label;
  delete window;
  EXPECT_EQ(app::findDesignExtras(gone), nullptr);
}
