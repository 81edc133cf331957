/*
 * Drives the instrument chooser, the sound switch and the help-panel checkbox of the main form and
 * checks the labels, settings lines and MIDI device events. Clicks step the selected instrument
 * between 1 and 128 and update the neighbour labels. The SaveInst switch writes STOREINSTRUMENT
 * into the settings file, and stepping clears it again. Sound toggling is observed through the
 * recorder's Close and Open events.
 */
#include <QTest>

#include "FormFixture.h"
#include "app/sound/Instruments.h"
#include "app/sound/SoundPresenter.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;

namespace {
class Instruments : public test::FormFixture {};
}  // namespace

TEST_F(Instruments, StepsStopAtTheEndsAndShowNeighbours) {
  app::Form1& f = start();
  // Starting at 127, the second plus click would pass the top, so the number stops at 128 and the
  // active instrument follows.
  f.state().selectedInstrument = 127;
  QTest::mouseClick(f.ui().PlusIns, Qt::LeftButton);
  QTest::mouseClick(f.ui().PlusIns, Qt::LeftButton);
  EXPECT_EQ(f.state().selectedInstrument, 128);
  EXPECT_EQ(f.state().activeInstrument, 128);
  EXPECT_EQ(f.ui().Label16->caption(), QStringLiteral("Gunshot*"));
  // At the upper end there is no next instrument, so its neighbour label is empty.
  EXPECT_EQ(f.ui().Label17->caption(), QString());
  EXPECT_EQ(f.ui().Label18->caption(), QStringLiteral("Nr. 128"));

  // From 2, the two minus buttons are both tried; the second step would reach 0, so the number
  // stays at 1.
  f.state().selectedInstrument = 2;
  f.ui().InstMinus->click();
  f.ui().MinusIns->click();
  EXPECT_EQ(f.state().selectedInstrument, 1);
  EXPECT_EQ(f.ui().Label15->caption(), QString());
  EXPECT_EQ(f.ui().Label27->caption(), QStringLiteral("Acoustic Grand Piano*"));
}

TEST_F(Instruments, NumbersOutsideTheRangeIndexNoName) {
  app::Form1& f = start();
  // A stored number above the range is shown as 128 and its name.
  f.state().selectedInstrument = 999;
  f.presenters().sound->showInstrument();
  EXPECT_EQ(f.ui().Label18->caption(), QStringLiteral("Nr. 128"));
  EXPECT_EQ(f.ui().Label16->caption(), QStringLiteral("Gunshot*"));
  // instrumentName yields an empty string for numbers outside the table, below 1 or above it.
  for (const int n : {-1, 201, 999})
    EXPECT_EQ(app::sound::instrumentName(f.state(), n), QString()) << n;
  EXPECT_EQ(app::sound::instrumentName(f.state(), 1), QStringLiteral("Acoustic Grand Piano*"));
}

TEST_F(Instruments, FixingStoresTheNumberAndSteppingUnfixes) {
  app::Form1& f = start();
  const QStringList before = settingsLines();
  // Stepping while the instrument is not fixed leaves every settings line unchanged.
  f.ui().PlusIns->click();  // not fixed: the file stays as it is
  EXPECT_EQ(settingsLines(), before);

  f.state().selectedInstrument = 39;
  f.ui().PlusIns->click();
  // After stepping 39 to 40, fixing stores the current number, 40.
  QTest::mouseClick(f.ui().SaveInst, Qt::LeftButton);
  ASSERT_TRUE(f.ui().SaveInst->value());
  EXPECT_EQ(settingAfter(QStringLiteral("STOREINSTRUMENT:")).toInt(), 40);

  // Any step unfixes: the switch turns off, the setting reads FALSE and the file keeps its line
  // count, so the entry is rewritten rather than appended.
  f.ui().MinusIns->click();
  EXPECT_FALSE(f.ui().SaveInst->value());
  EXPECT_EQ(settingAfter(QStringLiteral("STOREINSTRUMENT:")), QStringLiteral("FALSE"));
  EXPECT_EQ(settingsLines().size(), before.size());
}

TEST_F(Instruments, SoundOffSilencesAtOnceAndSoundOnSendsNothing) {
  app::Form1& f = start();
  recorder->clear();
  // Turning sound off closes the device and reopens it at once, which is what silences any
  // sounding notes.
  QTest::mouseClick(f.ui().SoundOnOff, Qt::LeftButton);
  ASSERT_EQ(recorder->events.size(), 2u);
  EXPECT_EQ(recorder->events[0].kind, Kind::Close);
  EXPECT_EQ(recorder->events[1].kind, Kind::Open);
  recorder->clear();
  QTest::mouseClick(f.ui().SoundOnOff, Qt::LeftButton);
  EXPECT_TRUE(f.ui().SoundOnOff->value());
  EXPECT_TRUE(recorder->events.empty());
}

TEST_F(Instruments, HelpPanelChoiceIsStored) {
  app::Form1& f = start();
  // Unchecking, checking and unchecking again covers both directions and a return; Tafel1 is
  // hidden exactly when the box is unchecked.
  for (const bool checked : {false, true, false}) {
    f.ui().Check2->setValue(checked);
    EXPECT_EQ(settingAfter(QStringLiteral("HELPEDIT:")),
              checked ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    EXPECT_EQ(f.ui().Tafel1->isHidden(), !checked);
  }
}
