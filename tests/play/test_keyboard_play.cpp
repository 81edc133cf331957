#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTest>

#include "FormFixture.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardInput.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "play/KeyMap.h"
#include "play/PollTable.h"
#include "records/StepModel.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;
using Words = std::vector<std::uint32_t>;

namespace {

class KeyboardPlay : public test::FormFixture {
 protected:
  app::Form1& startKeyboardPlay() {
    start();
    form->keyboardPlay().clock = [this] { return now; };
    form->ui().VRMode->click();
    return *form;
  }
  // A key as the application gets it.
  void send(QEvent::Type type, Qt::Key key) {
    QKeyEvent e(type, key, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(form.get(), &e);
  }
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i) form->presenters().keyboard->poll();
  }
  void hold(std::initializer_list<int> keys) {
    for (int k : keys) form->keyState().press(k);
  }
  void letGo(std::initializer_list<int> keys) {
    for (int k : keys) form->keyState().release(k);
  }
  // The words of one chord change on channel nibble 1 (instrument 22, program 21).
  static Words change(const std::vector<int>& oldNotes, const std::vector<int>& newNotes,
                      bool restrike) {
    Words w;
    for (int note : oldNotes) {
      w.push_back(0x000015C1);
      w.push_back(0x00010081u | (static_cast<std::uint32_t>(note) << 8));
    }
    for (int note : newNotes) {
      w.push_back(0x00010181);
      w.push_back(0x000015C1);
      w.push_back(0x00630091u | (static_cast<std::uint32_t>(note) << 8));
    }
    if (restrike) {
      const auto last = static_cast<std::uint32_t>(newNotes.back()) << 8;
      w.insert(w.end(),
               {0x000015C1, 0x000015C1, 0x00010091u | last, 0x000015C1, 0x00630091u | last});
    }
    return w;
  }
  std::int64_t now = 1000;  // the clock keyboard play counts idle polls by
  bool resetIn(std::size_t from) const {
    for (std::size_t k = from; k + 1 < recorder->events.size(); ++k) {
      if (recorder->events[k].kind == Kind::Close && recorder->events[k + 1].kind == Kind::Open)
        return true;
    }
    return false;
  }
};

}  // namespace

TEST_F(KeyboardPlay, VRModeSwitchesOnWithKeyLetters) {
  app::Form1& f = startKeyboardPlay();
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("KEYBOARD"));
  EXPECT_EQ(f.ui().InfosCopy->caption(), QStringLiteral("KEYBOARD"));
  EXPECT_EQ(f.ui().Label28->caption(), QStringLiteral("< Press ESC to stop >"));
  EXPECT_TRUE(f.ui().Online->isActive());
  EXPECT_EQ(f.keyboardPlay().idlePolls, -10);
  const struct {
    int button;
    const char* letter;
  } letters[] = {{0, "Y"},  {1, "A"},  {2, "W"},  {21, ","}, {30, "^"},
                 {31, "Ä"}, {33, "#"}, {34, "Y"}, {67, "#"}};
  for (const auto& l : letters)
    EXPECT_EQ(f.Keys(l.button)->caption(), QString::fromUtf8(l.letter)) << l.button;
  EXPECT_EQ(f.state().noteCaptions[0], QStringLiteral("D "));
  EXPECT_TRUE(f.ui().RecordList->isHidden());
  EXPECT_FALSE(f.ui().OnlineRecord->isHidden());
  EXPECT_FALSE(f.ui().NoteList->isHidden());

  f.ui().VRMode->click();  // already on: nothing changes
  EXPECT_EQ(f.keyboardPlay().idlePolls, -10);
}

TEST_F(KeyboardPlay, OneKeyPullAndPush) {
  app::Form1& f = startKeyboardPlay();
  recorder->clear();
  hold({'A'});
  tick();
  EXPECT_EQ(f.keyboardPlay().chordCode, 1);
  EXPECT_EQ(recorder->words(), change({0, 0, 0, 0}, {53}, true));
  const QPoint key1 = f.Keys(1)->pos();
  EXPECT_EQ(f.Acco2(1)->pos(), key1 - QPoint(3, 3));
  EXPECT_FALSE(f.Acco2(1)->isHidden());
  EXPECT_EQ(f.Acco2(1)->caption(), QStringLiteral("A"));
  EXPECT_TRUE(f.Acco2(2)->isHidden());

  // Held still: nothing more is sent.
  recorder->clear();
  tick(3);
  EXPECT_TRUE(recorder->words().empty());

  // F1 alone does not change the chord; the direction shows at once.
  hold({play::vk::kF1});
  tick();
  EXPECT_TRUE(recorder->words().empty());
  EXPECT_EQ(f.ui().Label29->caption(), QStringLiteral(">> F1/Space <<"));

  // A new chord with F1 held sounds the push button 35 (C, 48).
  letGo({'A'});
  tick();  // release: code -1, only the note-offs
  EXPECT_EQ(recorder->words(), change({53, 0, 0, 0}, {}, false));
  recorder->clear();
  hold({'A'});
  tick();
  EXPECT_EQ(recorder->words(), change({53, 0, 0, 0}, {48}, true));
  EXPECT_EQ(f.Acco2(1)->pos(), QPoint(key1.x() - 3 + 183, key1.y() - 3));
  EXPECT_EQ(f.Acco2(1)->caption(), f.Keys(35)->caption());
}

TEST_F(KeyboardPlay, ChordCodesDecideWhatSounds) {
  app::Form1& f = startKeyboardPlay();
  hold({'W'});  // button 2 alone: code 2
  tick();
  recorder->clear();
  letGo({'W'});
  hold({'Y', 'A'});  // buttons 0 and 1: -1 + 1 + 2 = 2, the same chord
  tick();
  EXPECT_EQ(f.keyboardPlay().chordCode, 2);
  EXPECT_TRUE(recorder->words().empty());

  // Buttons 33, 32, 31, 30: code 129 is ignored, the previous chord and markers stay.
  letGo({'Y', 'A'});
  hold({play::vk::kOem2, play::vk::kOemPlus, play::vk::kOem7, play::vk::kRightShift});
  tick();
  EXPECT_EQ(f.keyboardPlay().chordCode, 129);
  EXPECT_EQ(f.keyboardPlay().lastChordCode, 2);
  EXPECT_TRUE(recorder->words().empty());
  EXPECT_FALSE(f.Acco2(1)->isHidden());
}

TEST_F(KeyboardPlay, OnlyTheFirstFourKeysInPollOrderSound) {
  app::Form1& f = startKeyboardPlay();
  f.ui().SoundOnOff->setValue(false);  // no re-strike
  recorder->clear();
  hold({'Y', 'A', 'W', 'X', 'S'});  // buttons 0..4
  tick();
  EXPECT_EQ(f.keyboardPlay().chordCode, -1 + 1 + 2 + 3 + 4 + 5);
  EXPECT_EQ(recorder->words(), change({0, 0, 0, 0}, {50, 53, 58, 54}, false));
  for (int m = 1; m <= 4; ++m) EXPECT_FALSE(f.Acco2(m)->isHidden()) << m;
  EXPECT_EQ(f.voices().note(4), 54);
}

TEST_F(KeyboardPlay, ManyKeysAtOnceFillNoMoreThanTheSlots) {
  app::Form1& f = startKeyboardPlay();
  for (int key : play::kPollKeys) f.keyState().press(key);
  tick();
  EXPECT_EQ(f.keyboardPlay().heldButtons[20], 19);
  EXPECT_EQ(f.keyboardPlay().chordCode, -1 + (20 * 21) / 2);
}

TEST_F(KeyboardPlay, EscapeIsHonouredOnlyWhenIdleAfterTheFirstTicks) {
  app::Form1& f = startKeyboardPlay();
  hold({play::vk::kEscape});
  tick(12);  // idlePolls runs from -10 and must be above 1
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("KEYBOARD"));
  hold({'A'});
  tick();  // a held key: ignored
  letGo({'A'});
  tick();  // right after one: ignored
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("KEYBOARD"));
  tick();
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_FALSE(f.ui().Online->isActive());
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D ")) << "note names are back";
  EXPECT_EQ(f.ui().Label28->caption(), QStringLiteral("Keyboard"));
}

TEST_F(KeyboardPlay, IdleResetComesOnceAtTheHundredthIdleTick) {
  app::Form1& f = startKeyboardPlay();
  hold({'A'});
  tick();  // a key held: the count restarts, 1 after the tick
  letGo({'A'});
  tick();
  EXPECT_EQ(f.keyboardPlay().idlePolls, 2);
  const std::size_t mark = recorder->events.size();
  tick(97);
  EXPECT_EQ(f.keyboardPlay().idlePolls, 99);
  EXPECT_FALSE(resetIn(mark));
  tick();  // 100
  EXPECT_TRUE(resetIn(mark));
  EXPECT_EQ(f.keyboardPlay().idlePolls, 100);
}

TEST_F(KeyboardPlay, LeavingLoadsTheDefaultTable) {
  app::Form1& f = startKeyboardPlay();
  f.state().noteTableFile = QStringLiteral("Notes_A-D-G.txt");
  f.presenters().keyboard->toggle();
  EXPECT_EQ(f.state().noteTableFile, QStringLiteral("Notes_G-C-F.txt"));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("G-C-F"));
}

TEST_F(KeyboardPlay, MissingKeyMapKeepsNoteNamesAndSaysSo) {
  ASSERT_TRUE(QFile::remove(work->path(QStringLiteral("Data/vrkeyboard.txt"))));
  app::Form1& f = startKeyboardPlay();
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D "));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Data/vrkeyboard.txt")));
  hold({'A'});
  tick();
  EXPECT_EQ(f.voices().note(1), 53) << "keyboard play still works";
}

TEST(KeyMap, LinesTwelveAndFourteenAreNotUsed) {
  QStringList lines;
  for (int i = 1; i <= 26; ++i)
    lines << QStringLiteral("%1%2%3")
                 .arg(QChar(u'a' + (i % 26)))
                 .arg(i % 10)
                 .arg(QChar(u'A' + (i % 26)));
  lines[11] = QStringLiteral("!!!");
  lines[13] = QStringLiteral("???");
  const auto map = play::parseKeyMap(lines);
  ASSERT_TRUE(map.captions);
  for (const QString& c : *map.captions) {
    EXPECT_NE(c, QStringLiteral("!"));
    EXPECT_NE(c, QStringLiteral("?"));
  }
  EXPECT_EQ((*map.captions)[33], lines[12].mid(1, 1));
  EXPECT_EQ((*map.captions)[34], lines[14].mid(0, 1));
  EXPECT_EQ((*map.captions)[67], lines[25].mid(1, 1));
  EXPECT_FALSE(play::parseKeyMap(lines.mid(0, 25)).captions);

  lines[11] = QStringLiteral("\x01\x02\x03");  // not read, so not refused
  EXPECT_TRUE(play::parseKeyMap(lines).captions);
  lines[4] = QStringLiteral("a\x1b\x7f");
  const auto binary = play::parseKeyMap(lines);
  EXPECT_FALSE(binary.captions);
  EXPECT_TRUE(
      binary.problem.contains(QStringLiteral("line 5 holds characters that cannot be shown")))
      << binary.problem.toStdString();
}

TEST_F(KeyboardPlay, ABinaryKeyMapIsRefusedAndTheNoteNamesStay) {
  QFile file(work->path(QStringLiteral("Data/vrkeyboard.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  QByteArray bytes;
  for (int i = 0; i < 4000; ++i) bytes += static_cast<char>((i * 37 + 11) % 256);
  file.write(bytes);
  file.close();
  app::Form1& f = startKeyboardPlay();
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D "));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("NUL bytes")));
}

TEST(KeyboardInput, SamePhysicalKeyOnQwertyAndQwertzIsTheSameButton) {
  using play::ScanCodeKind;
  // The key left of X: labelled Z on a US keyboard, Y on a German one; evdev 44, X11 code 52.
  const QKeyEvent us(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, 52, 0x7a, 0, QStringLiteral("z"));
  const QKeyEvent de(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, 52, 0x79, 0, QStringLiteral("y"));
  const QKeyEvent fr(QEvent::KeyPress, Qt::Key_W, Qt::NoModifier, 52, 0x77, 0, QStringLiteral("w"));
  for (const QKeyEvent* e : {&us, &de, &fr}) {
    EXPECT_EQ(app::keyboard::KeyboardInput::virtualKeyOf(*e, ScanCodeKind::XkbEvdev), 'Y');
  }
  // Windows set-1 scan codes: A is 0x1E, right Shift 0x36.
  const QKeyEvent a(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 0x1E, 0, 0);
  const QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, 0x36, 0, 0);
  EXPECT_EQ(app::keyboard::KeyboardInput::virtualKeyOf(a, ScanCodeKind::WindowsSet1), 'A');
  EXPECT_EQ(app::keyboard::KeyboardInput::virtualKeyOf(shift, ScanCodeKind::WindowsSet1),
            play::vk::kRightShift);
  // Without a scan code the key's label decides.
  const QKeyEvent noScan(QEvent::KeyPress, Qt::Key_Odiaeresis, Qt::NoModifier, 0, 0, 0);
  EXPECT_EQ(app::keyboard::KeyboardInput::virtualKeyOf(noScan, ScanCodeKind::XkbEvdev),
            play::vk::kOem3);
  // Keys the poll does not read map to nothing.
  const QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 24, 0, 0);
  EXPECT_EQ(app::keyboard::KeyboardInput::virtualKeyOf(q, ScanCodeKind::XkbEvdev), 0);
}

TEST_F(KeyboardPlay, AutoRepeatChangesNothingAndDeactivationReleasesEverything) {
  app::Form1& f = startKeyboardPlay();
  QWidget* target = f.ui().EditBox;
  auto send = [&](QEvent::Type type, bool autoRepeat) {
    QKeyEvent e(type, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), autoRepeat);
    QCoreApplication::sendEvent(target, &e);
    return e.isAccepted();
  };
  send(QEvent::KeyPress, false);
  EXPECT_TRUE(f.keyState().isDown('A'));
  send(QEvent::KeyRelease, true);
  send(QEvent::KeyPress, true);
  EXPECT_TRUE(f.keyState().isDown('A')) << "a repeat pair is no release";
  send(QEvent::KeyRelease, false);
  EXPECT_FALSE(f.keyState().isDown('A'));

  send(QEvent::KeyPress, false);
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QCoreApplication::sendEvent(qApp, &deactivate);
  EXPECT_FALSE(f.keyState().isDown('A'));
  EXPECT_EQ(f.keyState().GetAsyncKeyState('A'), 0) << "no tap pending either";
}

TEST_F(KeyboardPlay, KeyEventsSoundAtOnceAndTheTimerTicksOnlyWhileAKeyIsHeld) {
  app::Form1& f = startKeyboardPlay();
  QTimer* online = f.ui().Online;
  EXPECT_TRUE(online->isSingleShot()) << "nothing held: only the idle reset is due";
  recorder->clear();
  send(QEvent::KeyPress, Qt::Key_A);
  EXPECT_EQ(recorder->words(), change({0, 0, 0, 0}, {53}, true)) << "no tick needed";
  EXPECT_FALSE(online->isSingleShot());
  EXPECT_EQ(online->interval(), f.state().pollInterval);

  recorder->clear();
  now += 4;
  send(QEvent::KeyPress, Qt::Key_F1);
  EXPECT_EQ(f.ui().Label29->caption(), QStringLiteral(">> F1/Space <<"));
  send(QEvent::KeyRelease, Qt::Key_A);
  EXPECT_EQ(recorder->words(), change({53, 0, 0, 0}, {}, false));
  EXPECT_FALSE(online->isSingleShot()) << "F1 still held";
  send(QEvent::KeyRelease, Qt::Key_F1);
  EXPECT_TRUE(online->isSingleShot());
  EXPECT_TRUE(online->isActive());
  // The reset is due ninety-nine ticks after the last poll that saw A, whatever polled since.
  EXPECT_NEAR(online->remainingTime(), 99 * f.state().pollInterval, 5);
  EXPECT_EQ(f.keyboardPlay().idlePolls, 3);
}

TEST_F(KeyboardPlay, TheIdleResetComesBySecondsAfterTheLastKey) {
  app::Form1& f = startKeyboardPlay();
  send(QEvent::KeyPress, Qt::Key_A);
  now += 3;
  send(QEvent::KeyRelease, Qt::Key_A);
  const std::size_t mark = recorder->events.size();
  now += 98 * 10;
  tick();  // a timer that fires a tick early: not yet
  EXPECT_FALSE(resetIn(mark));
  now += 10;
  tick();
  EXPECT_TRUE(resetIn(mark));
  EXPECT_EQ(f.keyboardPlay().idlePolls, 100);
  EXPECT_NEAR(f.ui().Online->remainingTime(), 20010, 5) << "the next after the wrap";
}

TEST_F(KeyboardPlay, EscapeByKeyEventFollowsTheFirstTicks) {
  app::Form1& f = startKeyboardPlay();
  send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("KEYBOARD"));
  EXPECT_FALSE(f.ui().Online->isSingleShot()) << "held: the timer ticks";
  now += 120;
  tick();
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("KEYBOARD"));
  now += 10;
  tick();
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));

  send(QEvent::KeyRelease, Qt::Key_Escape);
  f.ui().VRMode->click();
  now += 500;
  send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY")) << "at once, once idle";
  EXPECT_FALSE(f.ui().Online->isActive());
}

// The recorder reads the chord the poll took up on every interval, held keys or not.
TEST_F(KeyboardPlay, ALiveRecordingKeepsThePollOnEveryInterval) {
  app::Form1& f = startKeyboardPlay();
  QTimer* online = f.ui().Online;
  f.ui().OnlineRecord->click();
  EXPECT_TRUE(online->isActive());
  EXPECT_FALSE(online->isSingleShot());
  tick();
  EXPECT_FALSE(online->isSingleShot());
  f.ui().OnlineRecord->click();
  EXPECT_TRUE(online->isSingleShot());
}

// Whatever gave the window the focus, no control out of sight holds it; in keyboard play, and
// while it records, Space and F1 reach no control, even one a click gave the focus: holding
// Space opens no list, and the push chord it plays is recorded.
TEST_F(KeyboardPlay, SpaceAndF1ReachNoControlAndNothingOutOfSightTakesTheFocus) {
  app::Form1& f = startKeyboardPlay();
  f.presenters().keyboard->toggle();
  QComboBox* inputs = nullptr;
  QTRY_VERIFY((inputs = f.findChild<QComboBox*>(QStringLiteral("MidiInList"))));
  const auto focusInSight = [&f](const char* how) {
    const QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == &f) return;
    const QRect inWindow(focused->mapTo(&f, QPoint(0, 0)), focused->size());
    EXPECT_TRUE(focused->isVisible() && f.rect().contains(inWindow))
        << how << ": " << focused->objectName().toStdString();
  };
  // A window manager activates the window once it has painted, and Qt then gives the focus to
  // the first control that takes it.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  focusInSight("window activated");
  QTest::keyClick(f.windowHandle(), Qt::Key_Tab);
  focusInSight("Tab");

  f.ui().Expand->click();
  EXPECT_TRUE(inputs->isVisible()) << "the open panel shows the list";
  inputs->setFocus(Qt::MouseFocusReason);  // as a click on it does
  f.ui().VRMode->click();
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "keyboard play takes the focus away";
  for (const bool recording : {false, true}) {
    if (recording) f.ui().OnlineRecord->click();
    inputs->setFocus(Qt::MouseFocusReason);
    for (const Qt::Key k : {Qt::Key_Space, Qt::Key_F1}) {
      QTest::keyPress(f.windowHandle(), k);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << recording;
      QTest::keyPress(f.windowHandle(), Qt::Key_S);
      QTest::keyRelease(f.windowHandle(), Qt::Key_S);
      QTest::keyRelease(f.windowHandle(), k);
    }
  }
  f.presenters().editor->recordTick();
  QStringList recorded;
  for (const records::StepRow& row : f.steps().rows()) recorded << row.step.columns.buttons;
  EXPECT_EQ(recorded, (QStringList{"38/", "38/"}));
  f.ui().Expand->click();
  EXPECT_FALSE(inputs->isVisible()) << "the closed panel hides it";
}
