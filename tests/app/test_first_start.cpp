/*
 * Checks the first-start hint, the chord hint and the pull/push captions of the main form through
 * the shared form fixture. prepareFirstStart writes the first-start setup for a given language
 * file, and start() builds the form from it. The first played note ends the hint. It does not
 * matter whether that note comes from a mouse click on a key or from a polled keyboard key. After
 * that the mark file is gone, so a later start shows no hint. The other tests play buttons of both
 * groups in free play and check where the group captions lie against the 68 keys.
 */
#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "core/DesktopLanguage.h"
#include "play/PollTable.h"

using namespace zondrel;

namespace {
class FirstStart : public test::FormFixture {};
}  // namespace

TEST_F(FirstStart, TheHintShowsUntilTheFirstNoteAndStaysAway) {
  const QString mark = core::firstStartMarkPath(settingsPath());
  // The language file decides the hint's wording; Spanish is chosen here, which the "Haz clic"
  // prefix confirms.
  ASSERT_TRUE(core::prepareFirstStart(settingsPath(), QStringLiteral("lang_spa.txt")));
  {
    app::Form1& f = start();
    EXPECT_TRUE(f.ui().FirstStartHint->isVisible());
    EXPECT_TRUE(f.ui().FirstStartHint->text().startsWith(QStringLiteral("Haz clic")));
    QTest::mouseClick(f.Keys(3), Qt::LeftButton);
    EXPECT_FALSE(f.ui().FirstStartHint->isVisible());
    // The mark must be gone as soon as the hint ends, because its absence is what keeps the hint
    // hidden in the second start below.
    EXPECT_FALSE(QFile::exists(mark));
  }
  // Destroying the first form lets start() build a fresh one that reads the same settings
  // directory, as a new program run would.
  form.reset();
  app::Form1& again = start();
  EXPECT_FALSE(again.ui().FirstStartHint->isVisible());
}

TEST_F(FirstStart, ANoteFromTheKeyboardAlsoEndsTheHint) {
  ASSERT_TRUE(core::prepareFirstStart(settingsPath(), QStringLiteral("lang_eng.txt")));
  app::Form1& f = start();
  f.ui().VRMode->click();
  ASSERT_EQ(f.mode(), core::ProgramMode::KeyboardPlay);
  EXPECT_TRUE(f.ui().FirstStartHint->isVisible()) << "it tells how to use the keys too";
  // Pressing only changes the key state; the presenter sees the note on its next poll, so the poll
  // call is what ends the hint.
  f.keyState().press(play::kPollKeys[1]);
  f.presenters().keyboard->poll();
  EXPECT_FALSE(f.ui().FirstStartHint->isVisible());
}

TEST_F(FirstStart, MarkedButtonsOfBothGroupsAreAHintInFreePlay) {
  app::Form1& f = start();
  QWidget* hint = f.ui().ChordHint;
  // Keys below index 34 belong to the pull group and the rest to push, so keys 0 and 3 are both
  // pull while key 40 is push.
  QTest::mouseClick(f.Keys(0), Qt::LeftButton);
  QTest::mouseClick(f.Keys(3), Qt::LeftButton);
  EXPECT_FALSE(hint->isVisible()) << "two pull buttons";
  QTest::mouseClick(f.Keys(40), Qt::LeftButton);
  EXPECT_TRUE(hint->isVisible()) << "pull and push";
  EXPECT_EQ(f.ui().ChordHint->text(),
            QStringLiteral("Zug und Druck gemischt: auf einem echten Akkordeon nicht spielbar."));
  QTest::mouseClick(f.Keys(40), Qt::LeftButton);  // a marked button clears the marks
  EXPECT_FALSE(hint->isVisible());
}

TEST_F(FirstStart, PullAndPushAreNamedUnderTheirGroups) {
  app::Form1& f = start();
  EXPECT_EQ(f.ui().PullCaption->text(), QStringLiteral("Zug"));
  EXPECT_EQ(f.ui().PushCaption->text(), QStringLiteral("Druck"));
  const QRect pull = f.ui().PullCaption->geometry();
  const QRect push = f.ui().PushCaption->geometry();
  // Each of the 68 keys must stay clear of both captions; indices 0 to 33 form the pull group, 34
  // to 67 the push group.
  for (int i = 0; i < 68; ++i) {
    const QRect key = f.Keys(i)->geometry();
    EXPECT_FALSE(pull.intersects(key) || push.intersects(key)) << i;
    // Under the column it stands in, within its own group.
    const QRect& caption = i < 34 ? pull : push;
    const QRect& other = i < 34 ? push : pull;
    // A key whose horizontal span holds the caption's centre is in the column the caption stands
    // under, so the caption must lie below it.
    if (key.left() <= caption.center().x() && caption.center().x() <= key.right()) {
      EXPECT_GT(caption.top(), key.bottom()) << i;
    }
    // The other group's caption centre must never fall inside this key's span, so no caption sits
    // under the wrong group.
    EXPECT_FALSE(key.left() <= other.center().x() && other.center().x() <= key.right()) << i;
  }
}
