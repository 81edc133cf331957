/*
 * Checks the side panel, the compact layout and the list checkboxes of the main form. Expand opens
 * the panel, which widens the frame and moves it left. A second Expand restores the width and
 * place. Shrink switches a compact layout that keeps its widths through the panel and restores
 * them when clicked again. The Expand button must stay inside the window in every state.
 */
#include <QTest>

#include "FormFixture.h"
#include "app/Panels.h"
#include "app/controls/ControlBase.h"

using namespace zondrel;

namespace {
class Panels : public test::FormFixture {
 protected:
  void clickExpand() { QTest::mouseClick(form->ui().Expand, Qt::LeftButton); }
};
}  // namespace

TEST_F(Panels, ExpandTwiceReturnsToWidthAndPlace) {
  app::Form1& f = start();
  // Moving the form right first leaves room for the panel to push the left edge further left.
  f.move(400, 50);
  const int left = f.frame().leftTwips();
  clickExpand();
  // Opening widens the frame from 15165 to 19350 twips.
  EXPECT_EQ(f.frame().widthTwips(), 19350);
  // The left edge moves 2000 twips rounded to whole pixels, which comes to 1995.
  EXPECT_EQ(f.frame().leftTwips(), left - 1995) << "2000 twips, to the pixel";
  EXPECT_TRUE(f.state().sidePanelOpen);
  // Shrink stays disabled while the panel is open, so the two layouts are not switched together.
  EXPECT_FALSE(f.ui().Shrink->isEnabled());
  EXPECT_LT(f.ui().Label16->geometry().right(), f.width()) << "the chooser shows";
  clickExpand();
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  EXPECT_EQ(f.frame().leftTwips(), left);
  EXPECT_TRUE(f.ui().Shrink->isEnabled());
}

TEST_F(Panels, CompactLayoutSurvivesThePanelAndRestores) {
  app::Form1& f = start();
  // Shrink is shown explicitly before it is clicked.
  f.ui().Shrink->show();
  f.ui().Shrink->click();
  EXPECT_EQ(f.width(), 938);  // 14065 twips
  // Compact takes 70 pixels off both list widths, sets the font to 10 points and moves TestAccords
  // 30 pixels left.
  EXPECT_EQ(f.ui().EditBox->width(), 193 - 70);
  EXPECT_EQ(f.ui().EditorTMP->width(), 193 - 70);
  EXPECT_EQ(app::fontPoints(f.ui().EditBox), 10);
  EXPECT_EQ(f.ui().TestAccords->x(), 856 - 30);

  // Opening and closing the panel restores the full frame width but keeps the compact list widths
  // and the ">" caption.
  clickExpand();
  clickExpand();
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  EXPECT_EQ(f.ui().Shrink->caption(), QStringLiteral(">"));
  EXPECT_EQ(f.ui().EditBox->width(), 193 - 70);

  // Only Shrink itself undoes the compact layout: widths 193, 18-point font, TestAccords back at
  // 856.
  f.ui().Shrink->click();
  EXPECT_EQ(f.ui().Shrink->caption(), QStringLiteral("<"));
  EXPECT_EQ(f.ui().EditBox->width(), 193);
  EXPECT_EQ(f.ui().EditorTMP->width(), 193);
  EXPECT_EQ(app::fontPoints(f.ui().EditorTMP), 18);
  EXPECT_EQ(f.ui().TestAccords->x(), 856);
}

TEST_F(Panels, ExpandStaysInsideTheWindowInEveryWidth) {
  app::Form1& f = start();
  QWidget* expand = f.ui().Expand;
  QWidget* list = f.ui().EditBox;
  auto shrink = [&] { f.ui().Shrink->click(); };
  // Expand must end inside the window and no further right than the list's right edge.
  auto check = [&](const char* step) {
    EXPECT_LE(expand->geometry().right(), f.width() - 1) << step;
    EXPECT_LE(expand->geometry().right(), list->geometry().right()) << step << ": under the list";
  };
  f.ui().Shrink->show();
  check("normal");
  shrink();
  check("compact");
  clickExpand();
  EXPECT_TRUE(f.state().sidePanelOpen);
  check("compact, panel open");
  clickExpand();
  check("compact, panel closed");
  shrink();
  check("restored");
  // After the compact layout is undone, Expand is back at x 964.
  EXPECT_EQ(expand->x(), 964);
}

TEST_F(Panels, CheckBoxesShowAndHideTheirLists) {
  app::Form1& f = start();
  for (const auto& [box, list] :
       {std::pair{"Check1", "NotenSchirm"}, std::pair{"Check3", "ZahlenSchirm"}}) {
    app::CheckBox* c = test::named<app::CheckBox>(f, box);
    c->setValue(false);
    EXPECT_TRUE(test::named(f, list)->isHidden()) << box;
    c->setValue(true);
    EXPECT_FALSE(test::named(f, list)->isHidden()) << box;
  }
  const QStringList before = settingsLines();
  f.ui().Check1->setValue(false);
  // Unlike the help-panel checkbox, these choices write nothing to the settings file.
  EXPECT_EQ(settingsLines(), before) << "the list choices are not stored";
}
