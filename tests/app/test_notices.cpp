/*
 * Checks the notice board on its own and as shown in the main window. Notices list newest first,
 * with one notice per topic. A repeat moves to the front, and the board holds at most three.
 * Resolving a topic takes its notice down, a click dismisses the front one, and the front card is
 * drawn on an opaque box.
 */
#include <QTest>

#include "FormFixture.h"
#include "app/controls/NoticeBoard.h"

using namespace zondrel;
using core::NoticeTopic;

namespace {

// Splits the board text into lines and drops empty ones, so trailing newlines do not count as
// notices.
QStringList lines(const app::Notices& n) {
  return n.text().split(u'\n', Qt::SkipEmptyParts);
}

class WindowNotices : public test::FormFixture {};

}  // namespace

TEST(Notices, NewestFirstReplacedByTopicAndTakenDownBySuccess) {
  app::Notices n;
  n.post(NoticeTopic::Language, QStringLiteral("lang 1"));
  n.post(NoticeTopic::General, QStringLiteral("sound"));
  n.post(NoticeTopic::NoteTable, QStringLiteral("table 1"));
  EXPECT_EQ(lines(n), QStringList({"table 1", "sound", "lang 1"}));

  n.post(NoticeTopic::Language, QStringLiteral("lang 2"));
  // The second Language post replaces the first instead of adding a line.
  EXPECT_EQ(lines(n), QStringList({"lang 2", "table 1", "sound"})) << "one per topic";
  n.post(NoticeTopic::General, QStringLiteral("sound"));
  EXPECT_EQ(lines(n), QStringList({"sound", "lang 2", "table 1"})) << "a repeat moves to front";
  n.post(NoticeTopic::General, QStringLiteral("other"));
  // A fourth distinct notice pushes out the oldest, "table 1", so three remain.
  EXPECT_EQ(lines(n), QStringList({"other", "sound", "lang 2"})) << "the oldest drops out";

  // resolve reports true only when a notice of that topic was on the board.
  EXPECT_TRUE(n.resolve(NoticeTopic::Language));
  EXPECT_FALSE(n.resolve(NoticeTopic::Record));
  EXPECT_EQ(lines(n), QStringList({"other", "sound"}));
  n.dismissNewest();
  EXPECT_EQ(lines(n), QStringList({"sound"}));
}

TEST_F(WindowNotices, ALaterGoodLoadTakesTheFailureDownAndOthersStay) {
  // The missing language file at start posts a Language notice, which ends up below the two
  // general ones.
  setSetting(QStringLiteral("LANGUAGE:"), QStringLiteral("lang_xyz.txt"));
  app::Form1& f = start();
  app::Label* board = f.ui().StatusNotice;
  f.notify(QStringLiteral("first general"));
  f.notify(QStringLiteral("second general"));
  ASSERT_TRUE(board->isVisible());
  const QStringList shown = board->caption().split(u'\n');
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], QStringLiteral("second general"));
  EXPECT_TRUE(shown[2].contains(QStringLiteral("lang_xyz.txt")));

  // A good load resolves the Language notice, and the general notices stay.
  QTest::mouseClick(f.ui().Picture1, Qt::LeftButton);  // English
  EXPECT_EQ(board->caption(), QStringLiteral("second general\nfirst general"));

  QTest::mouseClick(board, Qt::LeftButton);
  EXPECT_EQ(board->caption(), QStringLiteral("first general")) << "a click takes the front away";
  QTest::mouseClick(board, Qt::LeftButton);
  // With the last notice dismissed, the board hides.
  EXPECT_FALSE(board->isVisible());
}

TEST_F(WindowNotices, TheFrontMessageHasAnOpaqueBox) {
  app::Form1& f = start();
  f.notify(
      QStringLiteral("Record Records/Record_x.txt: unreadable; the record loaded before stays."));
  const QRect board = f.ui().StatusNotice->geometry();
  const QImage shot = f.grab().toImage();
  // Just inside the front card's lower left corner, below any text: the box, not the wood.
  const QColor fill = shot.pixelColor(board.left() + 3, board.bottom() - 3);
  EXPECT_LT(fill.lightness(), 40) << "the wood must not show through";
}
