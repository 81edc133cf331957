#include <QTest>

#include "FormFixture.h"
#include "app/Panels.h"
#include "app/controls/ControlBase.h"

using namespace zondrel;

namespace {
class Panels : public test::FormFixture {
 protected:
  void clickExpand() { QTest::mouseClick(form->button(QStringLiteral("Expand")), Qt::LeftButton); }
};
}  // namespace

TEST_F(Panels, ExpandTwiceReturnsToWidthAndPlace) {
  app::Form1& f = start();
  f.move(400, 50);
  const int left = f.leftTwips();
  clickExpand();
  EXPECT_EQ(f.widthTwips(), 19350);
  EXPECT_EQ(f.leftTwips(), left - 1995) << "2000 twips, to the pixel";
  EXPECT_TRUE(f.state().sidePanelOpen);
  EXPECT_FALSE(f.button(QStringLiteral("Shrink"))->isEnabled());
  EXPECT_LT(f.control(QStringLiteral("Label16"))->geometry().right(), f.width())
      << "the chooser shows";
  clickExpand();
  EXPECT_EQ(f.widthTwips(), 15165);
  EXPECT_EQ(f.leftTwips(), left);
  EXPECT_TRUE(f.button(QStringLiteral("Shrink"))->isEnabled());
}

TEST_F(Panels, CompactLayoutSurvivesThePanelAndRestores) {
  app::Form1& f = start();
  f.button(QStringLiteral("Shrink"))->show();
  f.button(QStringLiteral("Shrink"))->click();
  EXPECT_EQ(f.width(), 938);  // 14065 twips
  EXPECT_EQ(f.list(QStringLiteral("EditBox"))->width(), 193 - 70);
  EXPECT_EQ(f.label(QStringLiteral("EditorTMP"))->width(), 193 - 70);
  EXPECT_EQ(app::fontPoints(f.list(QStringLiteral("EditBox"))), 10);
  EXPECT_EQ(f.button(QStringLiteral("TestAccords"))->x(), 856 - 30);

  clickExpand();
  clickExpand();
  EXPECT_EQ(f.widthTwips(), 15165);
  EXPECT_EQ(f.button(QStringLiteral("Shrink"))->caption(), QStringLiteral(">"));
  EXPECT_EQ(f.list(QStringLiteral("EditBox"))->width(), 193 - 70);

  f.button(QStringLiteral("Shrink"))->click();
  EXPECT_EQ(f.button(QStringLiteral("Shrink"))->caption(), QStringLiteral("<"));
  EXPECT_EQ(f.list(QStringLiteral("EditBox"))->width(), 193);
  EXPECT_EQ(f.label(QStringLiteral("EditorTMP"))->width(), 193);
  EXPECT_EQ(app::fontPoints(f.label(QStringLiteral("EditorTMP"))), 18);
  EXPECT_EQ(f.button(QStringLiteral("TestAccords"))->x(), 856);
}

TEST_F(Panels, ExpandStaysInsideTheWindowInEveryWidth) {
  app::Form1& f = start();
  QWidget* expand = f.button(QStringLiteral("Expand"));
  QWidget* list = f.list(QStringLiteral("EditBox"));
  auto shrink = [&] { f.button(QStringLiteral("Shrink"))->click(); };
  auto check = [&](const char* step) {
    EXPECT_LE(expand->geometry().right(), f.width() - 1) << step;
    EXPECT_LE(expand->geometry().right(), list->geometry().right()) << step << ": under the list";
  };
  f.button(QStringLiteral("Shrink"))->show();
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
  EXPECT_EQ(expand->x(), 964);
}

TEST_F(Panels, CheckBoxesShowAndHideTheirLists) {
  app::Form1& f = start();
  for (const auto& [box, list] :
       {std::pair{"Check1", "NotenSchirm"}, std::pair{"Check3", "ZahlenSchirm"}}) {
    app::CheckBox* c = f.check(QString::fromLatin1(box));
    c->setValue(false);
    EXPECT_TRUE(f.control(QString::fromLatin1(list))->isHidden()) << box;
    c->setValue(true);
    EXPECT_FALSE(f.control(QString::fromLatin1(list))->isHidden()) << box;
  }
  const QStringList before = settingsLines();
  f.check(QStringLiteral("Check1"))->setValue(false);
  EXPECT_EQ(settingsLines(), before) << "the list choices are not stored";
}
