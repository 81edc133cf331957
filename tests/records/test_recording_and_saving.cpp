#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTest>

#include "FormFixture.h"
#include "app/editing/EditorPresenter.h"
#include "app/editing/LiveRecording.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "records/StepModel.h"

using namespace zondrel;

namespace {

class Recording : public test::FormFixture {
 protected:
  // One recorder tick with the keyboard poll running in front of it.
  void tick() {
    form->presenters().keyboard->poll();
    form->presenters().editor->recordTick();
  }
  QStringList buttonColumn() const {
    QStringList out;
    for (int i = 0; i < form->steps().count(); ++i)
      out << form->steps().row(i).step.columns.buttons;
    return out;
  }
  void startRecording() {
    start();
    form->keyboardPlay().clock = [this] { return now; };
    form->ui().VRMode->click();
    form->ui().OnlineRecord->click();
  }
  // A key as the window gets it: keyboard play polls at once.
  void key(QEvent::Type type, Qt::Key k) {
    QKeyEvent e(type, k, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(form.get(), &e);
  }
  void tap(Qt::Key k) {
    key(QEvent::KeyPress, k);
    now += 60;
    key(QEvent::KeyRelease, k);
    now += 60;
  }
  std::int64_t now = 0;  // the clock keyboard play and the recording go by
  // The idle look of the record button, its caption and the caption over the keyboard button.
  void expectRecordingOff(const char* how) const {
    EXPECT_FALSE(form->ui().Recorder->isActive()) << how;
    EXPECT_EQ(form->ui().RecordMe->caption(), QStringLiteral("Record")) << how;
    const app::CommandButton* button = form->ui().OnlineRecord;
    EXPECT_EQ(button->picture().cacheKey(), button->disabledPicture().cacheKey()) << how;
    EXPECT_FALSE(form->ui().Label28->isHidden()) << how;
    EXPECT_FALSE(form->ui().Label28->caption().isEmpty()) << how;
  }
};

class Saving : public test::FormFixture {
 protected:
  app::Form1& editorWithSteps() {
    start();
    form->ui().Record->click();
    QTest::mouseClick(form->Keys(5), Qt::LeftButton);
    QTest::mouseClick(form->Keys(12), Qt::LeftButton);
    form->ui().NextRecord->click();
    form->ui().EditBreak->click();
    form->ui().AddInstrument->click();
    return *form;
  }
  void save(const QString& name) {
    form->ui().SaveName->setText(name);
    form->ui().SaveRecord->click();
  }
  QStringList recordsFolder() const {
    return QDir(work->path(QStringLiteral("Records"))).entryList(QDir::Files);
  }
};

}  // namespace

TEST_F(Recording, HeldChordsBecomeStepsAndPauses) {
  start();
  form->ui().VRMode->click();
  form->ui().OnlineRecord->click();
  EXPECT_EQ(form->ui().RecordMe->caption(), QStringLiteral("Recording ..."));
  EXPECT_TRUE(form->ui().Label5->caption().startsWith(QStringLiteral("-->> ")));

  for (int i = 0; i < 3; ++i) tick();
  EXPECT_EQ(form->steps().count(), 0) << "nothing held, nothing recorded";

  form->keyState().press('A');
  for (int i = 0; i < 3; ++i) tick();
  form->keyState().release('A');
  for (int i = 0; i < 2; ++i) tick();
  form->keyState().press('Y');
  form->keyState().press(play::vk::kOemComma);  // buttons 0 and 21
  tick();
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "-BREAK PLAY-", "-BREAK PLAY-", "00/21/"}));
  EXPECT_EQ(form->steps().row(3).step.columns.notes, QStringLiteral("D /C /"));
  EXPECT_EQ(form->steps().row(0).display, QStringLiteral("F  "));

  form->ui().OnlineRecord->click();
  EXPECT_EQ(form->ui().RecordMe->caption(), QStringLiteral("Record"));
  const QString proposed = form->ui().SaveName->text();
  EXPECT_TRUE(proposed.startsWith(QStringLiteral("Rec_")));
  bool ok = false;
  const int n = proposed.mid(4).toInt(&ok);
  EXPECT_TRUE(ok && n >= 0 && n <= 999 && QString::number(n) == proposed.mid(4))
      << proposed.toStdString();
  EXPECT_EQ(form->ui().Comment->text(), QStringLiteral("Recorded with Zondrel 1.4"));

  // Entering the editor puts the editor label back.
  form->presenters().keyboard->toggle();
  form->presenters().keyboard->toggle();
  form->ui().Record->click();
  EXPECT_FALSE(form->ui().Label5->caption().startsWith(QStringLiteral("-->>")));
}

// Six keys of 350 ms each against ticks of 600 ms, then two chords pushed between two ticks:
// every chord played is a step, in the order played.
TEST_F(Recording, EveryChordPlayedBetweenTicksBecomesAStep) {
  startRecording();
  const Qt::Key keys[] = {Qt::Key_Y, Qt::Key_A, Qt::Key_W, Qt::Key_X, Qt::Key_S, Qt::Key_E};
  for (now = 0; now <= 2400; now += 50) {
    if (now % 350 == 0 && now <= 6 * 350) {
      const std::int64_t k = now / 350;
      if (k > 0) key(QEvent::KeyRelease, keys[k - 1]);
      if (k < 6) key(QEvent::KeyPress, keys[k]);
    }
    if (now > 0 && now % 600 == 0) form->presenters().editor->recordTick();
  }
  EXPECT_EQ(buttonColumn(), (QStringList{"00/", "01/", "02/", "03/", "04/", "05/"}));

  key(QEvent::KeyPress, Qt::Key_Space);
  tap(Qt::Key_A);
  key(QEvent::KeyPress, Qt::Key_S);
  key(QEvent::KeyPress, Qt::Key_D);
  now += 100;
  key(QEvent::KeyRelease, Qt::Key_S);
  key(QEvent::KeyRelease, Qt::Key_D);
  key(QEvent::KeyRelease, Qt::Key_Space);
  form->presenters().editor->recordTick();
  EXPECT_EQ(buttonColumn().mid(6), (QStringList{"35/", "38/41/"}));
}

// Chords tapped between ticks and just before the recording stops, keyboard play left with Esc,
// twice, and entered and left again: the editor opens with the take and saves it.
TEST_F(Recording, ATakeWaitsInTheStepListUntilItIsSaved) {
  startRecording();
  tap(Qt::Key_A);
  tap(Qt::Key_S);
  form->presenters().editor->recordTick();
  tap(Qt::Key_D);  // no tick after it: stopping writes it
  form->ui().OnlineRecord->click();
  for (int i = 0; i < 2; ++i) {
    now += 1000;
    tap(Qt::Key_Escape);
  }
  EXPECT_EQ(form->mode(), core::ProgramMode::FreePlay);
  form->ui().VRMode->click();
  now += 1000;
  tap(Qt::Key_Escape);
  EXPECT_EQ(form->mode(), core::ProgramMode::FreePlay);

  form->ui().Record->click();
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "04/", "07/"}));
  EXPECT_EQ(form->ui().EditBox->rowCount(), 3);
  form->ui().SaveName->setText(QStringLiteral("Taps"));
  form->ui().SaveRecord->click();
  const QStringList lines =
      text::readTextLines(work->path(QStringLiteral("Records/Records_Taps.txt")))
          .value_or(QStringList{});
  EXPECT_EQ(lines.mid(1, 4), (QStringList{"01/", form->state().noteNames[1] + u'/', "04/",
                                          form->state().noteNames[4] + u'/'}));
}

// The first chord is held before the recording starts.
TEST_F(Recording, ThePushSideRecordsTheButtonThatSounded) {
  start();
  form->ui().VRMode->click();
  form->keyState().press(play::vk::kSpace);
  form->keyState().press('A');
  form->presenters().keyboard->poll();
  form->ui().OnlineRecord->click();
  form->presenters().editor->recordTick();
  form->keyState().release('A');
  form->keyState().release(play::vk::kSpace);
  tick();
  form->keyState().press('A');  // the same key on the pull
  tick();
  EXPECT_EQ(buttonColumn(), (QStringList{"35/", "01/"}));
  const auto& captions = form->state().noteCaptions;
  ASSERT_NE(captions[35], captions[1]);
  EXPECT_EQ(form->steps().row(0).step.columns.notes, captions[35] + u'/');
  EXPECT_EQ(form->steps().row(0).display, captions[35] + u' ');
}

TEST_F(Recording, StoppingByItsButtonOrByLeavingKeyboardPlayTurnsItOff) {
  startRecording();
  form->ui().OnlineRecord->click();
  expectRecordingOff("stopped by its button");
  EXPECT_EQ(form->ui().Infos->caption(), QStringLiteral("KEYBOARD")) << "keyboard play goes on";
  form->ui().VRMode->click();
  EXPECT_EQ(form->ui().Label28->caption(), QStringLiteral("< Press ESC to stop >"))
      << "the keyboard button does not start keyboard play again";

  form->ui().OnlineRecord->click();
  form->presenters().keyboard->toggle();  // what Escape does
  expectRecordingOff("stopped by leaving keyboard play");
  EXPECT_EQ(form->ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_TRUE(form->ui().SaveName->text().startsWith(QStringLiteral("Rec_")));
}

TEST_F(Recording, TheEditorAppendsToARecordingAndSavesItsComment) {
  startRecording();
  form->keyState().press('A');
  tick();
  tick();
  form->keyState().release('A');
  tick();
  form->ui().OnlineRecord->click();
  form->presenters().keyboard->toggle();
  form->ui().Record->click();
  QTest::mouseClick(form->Keys(4), Qt::LeftButton);
  form->ui().NextRecord->click();
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "-BREAK PLAY-", "04/"}));
  form->ui().SaveName->setText(QStringLiteral("Take"));
  form->ui().SaveRecord->click();
  const QStringList lines =
      text::readTextLines(work->path(QStringLiteral("Records/Records_Take.txt"))).value();
  EXPECT_EQ(lines.value(0), QStringLiteral("Notes_G-C-F.txt//Recorded with Zondrel 1.4"));
  EXPECT_EQ(lines.value(4), QStringLiteral("04/"));
  expectRecordingOff("after saving");
}

// The comment a recording carries names the release the version label shows.
TEST_F(Recording, TheRecordedCommentNamesTheShownRelease) {
  start();
  const QString label = form->ui().Version->caption().simplified();  // "Version 1.4"
  EXPECT_EQ(app::editing::recordedComment(),
            QStringLiteral("Recorded with Zondrel ") + label.section(u' ', 1));
}

TEST_F(Saving, WritesTheFileExactlyAndLeavesTheEditor) {
  app::Form1& f = editorWithSteps();
  ASSERT_TRUE(f.ui().Comment->showsPrompt()) << "the comment is left as the editor shows it";
  save(QStringLiteral("Waltz"));
  QFile file(work->path(QStringLiteral("Records/Records_Waltz.txt")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString c5 = f.state().noteNames[5];
  const QString c12 = f.state().noteNames[12];
  EXPECT_EQ(file.readAll(),
            (QStringLiteral("Notes_G-C-F.txt//Edited with Zondrel Version 1.4   \r\n05/12/\r\n") +
             c5 + u'/' + c12 + QStringLiteral("/\r\n-BREAK PLAY-\r\n* 22Accordion\r\n*-*\r\n \r\n"))
                .toLatin1());
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_EQ(f.steps().count(), 0);
  EXPECT_TRUE(f.ui().SaveName->text().isEmpty());
  EXPECT_EQ(
      f.ui().RecordList->findItems(QStringLiteral("Records_Waltz.txt"), Qt::MatchExactly).size(),
      1);
}

TEST_F(Saving, ANameIsAFileNameNeverAPath) {
  app::Form1& f = editorWithSteps();
  const QStringList before = recordsFolder();
  for (const QString& name :
       {QString(), QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral("a\\b"),
        QStringLiteral(".."), QStringLiteral("tab\there"), QStringLiteral("what?"),
        QStringLiteral("   ")}) {
    save(name);
    EXPECT_EQ(f.ui().SaveName->backColor(), f.state().highlightColour) << name.toStdString();
    EXPECT_EQ(f.steps().count(), 3) << "the editor stays open with its steps";
  }
  EXPECT_EQ(recordsFolder(), before);
  EXPECT_FALSE(QFile::exists(work->path(QStringLiteral("escape.txt"))));
  EXPECT_FALSE(QFile::exists(work->path(QStringLiteral("Records_../escape.txt"))));
  // Typing makes the mark go.
  f.ui().SaveName->setText(QStringLiteral("o"));
  EXPECT_EQ(f.ui().SaveName->backColor(), 0xFFFFFFu);
}

TEST_F(Saving, AFailedSaveSaysSoAndKeepsEverything) {
  app::Form1& f = editorWithSteps();
  // The records folder is a file now: nothing can be written there, not even by root.
  QDir(work->path(QStringLiteral("Records"))).removeRecursively();
  QFile blocker(work->path(QStringLiteral("Records")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  save(QStringLiteral("Lost"));
  EXPECT_EQ(f.steps().count(), 3);
  EXPECT_FALSE(f.ui().SaveRecord->isHidden());
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Records_Lost.txt")));
}

TEST_F(Saving, SavingTheSameNameReplacesTheOldFileWhole) {
  app::Form1& f = editorWithSteps();
  const QString path = work->path(QStringLiteral("Records/Lessons_Twice.txt"));
  ASSERT_TRUE(text::writeTextLinesAtomic(path, QStringList(50, QStringLiteral("old line"))));
  f.ui().RecordLession->setValueQuietly(true);
  save(QStringLiteral("Twice"));
  const QStringList lines = text::readTextLines(path).value();
  EXPECT_EQ(lines.size(), 7);
  EXPECT_FALSE(lines.contains(QStringLiteral("old line")));
}

TEST_F(Saving, ALongerListThanAFileHoldsIsRefused) {
  app::Form1& f = editorWithSteps();
  for (int i = 0; i < 500; ++i)
    f.steps().append({QStringLiteral("-BREAK PLAY-"), records::Step::pauseRing()});
  const QStringList before = recordsFolder();
  save(QStringLiteral("Huge"));
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("** LIMIT **"));
  EXPECT_EQ(recordsFolder(), before);
  EXPECT_EQ(f.steps().count(), 503);
}
