#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/library/LibraryPresenter.h"
#include "app/playback/Playback.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;
using Words = std::vector<std::uint32_t>;

namespace {

const QString kFixtures = QStringLiteral(ZONDREL_TEST_FIXTURES "/records/");

class Playback : public test::FormFixture {
 protected:
  void writeRecord(const QString& name, const QStringList& steps,
                   const QString& header = QStringLiteral("Notes_G-C-F.txt")) {
    QStringList lines{header};
    lines << steps << QStringLiteral("*-*") << QStringLiteral(" ");
    ASSERT_TRUE(text::writeTextLinesAtomic(work->path(QStringLiteral("Records/") + name), lines));
  }
  void copyFixture(const QString& relative, const QString& name) {
    ASSERT_TRUE(QFile::copy(kFixtures + relative, work->path(QStringLiteral("Records/") + name)));
  }
  void pick(const QString& name) { pickFile(form->ui().RecordList, name); }
  void tick() { form->presenters().playback->timerTick(); }
  // The note-ons a tick sends (note numbers), in order.
  std::vector<int> tickNotes() {
    recorder->clear();
    tick();
    std::vector<int> notes;
    for (std::uint32_t w : recorder->words()) {
      if ((w & 0xF0) == 0x90 && ((w >> 16) & 0x7F) == 99)
        notes.push_back(static_cast<int>((w >> 8) & 0x7F));
    }
    return notes;
  }
  std::vector<std::vector<int>> ticks(int count) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < count; ++i) out.push_back(tickNotes());
    return out;
  }
};

using Pattern = std::vector<std::vector<int>>;

}  // namespace

TEST_F(Playback, PickingARecordLoadsAndRehearsesIt) {
  copyFixture(QStringLiteral("good/Records_Example.txt"), QStringLiteral("Records_Example.txt"));
  app::Form1& f = start();
  pick(QStringLiteral("Records_Example.txt"));
  EXPECT_EQ(f.ui().Label2->caption(), QStringLiteral("Records_Example.txt"));
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("Example"));
  EXPECT_EQ(app::fontPoints(f.ui().InfosCopy), 22);
  EXPECT_EQ(f.ui().ShowComment->caption(), QStringLiteral("scale"));
  EXPECT_EQ(f.steps().count(), 5);
  EXPECT_EQ(f.steps().row(0).display, QStringLiteral("E   F   C    "));
  EXPECT_EQ(f.ui().ZahlenSchirm->row(4), QStringLiteral(" 5.  "));
  EXPECT_EQ(f.ui().NotenSchirm->row(1), QStringLiteral("-BREAK PLAY-"));
  EXPECT_EQ(f.player().stepCount(), 6);
  EXPECT_EQ(f.player().position(), 1);
  EXPECT_EQ(f.player().mode(), records::PlayMode::Single);
  EXPECT_EQ(f.ui().NotenSchirm->listIndex(), 0);
  EXPECT_FALSE(f.ui().KillFile->isHidden());
  // The first chord is marked: buttons 5, 12, 30.
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(f.Acco2(k)->isHidden()) << k;
  EXPECT_EQ(f.Acco2(1)->pos(), f.Keys(5)->pos() - QPoint(3, 3));
  EXPECT_EQ(f.Acco2(3)->pos(), f.Keys(30)->pos() - QPoint(3, 3));
  EXPECT_TRUE(f.Acco2(4)->isHidden());
  // The rehearsal ends silenced.
  EXPECT_EQ(recorder->events.back().kind, Kind::Open);
}

TEST_F(Playback, RehearsalLeavesTheMarkersOfTheLastChordItSounded) {
  // The first step rings on, so the rehearsal's last tick marks nothing: the record's last chord
  // stays marked, and markers hidden before the pass stay hidden.
  writeRecord(
      QStringLiteral("Records_Ring.txt"),
      {QStringLiteral("-BREAK PLAY-"), QStringLiteral("-BREAK PLAY-"), QStringLiteral("05/12/30/"),
       QStringLiteral("E /F /C /"), QStringLiteral("07/"), QStringLiteral("G /")});
  app::Form1& f = start();
  f.showMarker(4, 20, QStringLiteral("x"));
  pick(QStringLiteral("Records_Ring.txt"));
  EXPECT_FALSE(f.Acco2(1)->isHidden());
  EXPECT_EQ(f.Acco2(1)->pos(), f.Keys(7)->pos() - QPoint(3, 3));
  EXPECT_EQ(f.Acco2(1)->caption(), f.Keys(7)->caption());
  for (int k = 2; k <= 4; ++k) EXPECT_TRUE(f.Acco2(k)->isHidden()) << k;
}

TEST_F(Playback, ShortNamesSetTheCaptionSize) {
  const struct {
    const char* name;
    double points;
  } cases[] = {{"Records_abcdefghij.txt", 22},
               {"Lessons_abcdefghijk.txt", 14},
               {"Records_abcdefghijklmnopq.txt", 12},
               {"Records_abcdefghijklmnopqrstu.txt", 10}};
  start();
  for (const auto& c : cases) {
    writeRecord(QString::fromLatin1(c.name), {QStringLiteral("05/"), QStringLiteral("E /")});
    form->ui().RecordLession->setValue(
        QString::fromLatin1(c.name).startsWith(QStringLiteral("Lesson")));
    pick(QString::fromLatin1(c.name));
    EXPECT_EQ(app::fontPoints(form->ui().Infos), c.points) << c.name;
  }
}

TEST_F(Playback, BadRecordsLeaveTheLoadedOneAndSayWhy) {
  copyFixture(QStringLiteral("good/Records_Example.txt"), QStringLiteral("Records_Example.txt"));
  app::Form1& f = start();
  pick(QStringLiteral("Records_Example.txt"));
  const struct {
    QString fixture;
    QString name;
  } bad[] = {{QStringLiteral("bad/empty/Records_Empty.txt"), QStringLiteral("Records_Empty.txt")},
             {QStringLiteral("bad/too-many-steps/Records_FiveHundredOne.txt"),
              QStringLiteral("Records_Long.txt")},
             {QStringLiteral("bad/button-out-of-range/Records_Button68.txt"),
              QStringLiteral("Records_B68.txt")},
             {QStringLiteral("bad/voice-not-a-number/Records_Letters.txt"),
              QStringLiteral("Records_Letters.txt")},
             {QStringLiteral("bad/instrument-out-of-range/Records_Instrument200.txt"),
              QStringLiteral("Records_Big.txt")},
             {QStringLiteral("bad/note-table-path/Records_DevZero.txt"),
              QStringLiteral("Records_DevZero.txt")},
             {QStringLiteral("bad/note-table-path/Records_Settings.txt"),
              QStringLiteral("Records_Settings.txt")}};
  for (const auto& b : bad) copyFixture(b.fixture, b.name);
  writeRecord(QStringLiteral("Records_NoTable.txt"), {QStringLiteral("05/"), QStringLiteral("E /")},
              QStringLiteral("Notes_X-Y-Z.txt"));
  QStringList names;
  for (const auto& b : bad) names << b.name;
  names << QStringLiteral("Records_NoTable.txt");
  for (const QString& name : names) {
    pick(name);
    EXPECT_EQ(f.ui().Label2->caption(), QStringLiteral("Records_Example.txt"))
        << name.toStdString();
    EXPECT_EQ(f.steps().count(), 5) << name.toStdString();
    EXPECT_EQ(f.player().stepCount(), 6);
    EXPECT_TRUE(f.ui().StatusNotice->caption().contains(name)) << name.toStdString();
  }
}

TEST_F(Playback, ANoteTableThatIsNoFileIsRefusedAndQuotedShort) {
  app::Form1& f = start();
  const QString longName = QStringLiteral("Notes_") + QString(100000, u'x');
  ASSERT_TRUE(QDir().mkpath(work->path(QStringLiteral("Notes/Notes_Folder.txt"))));
  writeRecord(QStringLiteral("Records_Long.txt"), {QStringLiteral("05/"), QStringLiteral("E /")},
              longName);
  writeRecord(QStringLiteral("Records_Folder.txt"), {QStringLiteral("05/"), QStringLiteral("E /")},
              QStringLiteral("Notes_Folder.txt"));
  for (const char* name : {"Records_Long.txt", "Records_Folder.txt"}) {
    pick(QString::fromLatin1(name));
    EXPECT_NE(f.ui().Label2->caption(), QString::fromLatin1(name));
    const QString notice = f.ui().StatusNotice->caption();
    EXPECT_TRUE(notice.contains(QStringLiteral("is not in Notes/"))) << name;
    EXPECT_LT(notice.size(), 1000) << name;
  }
}

TEST_F(Playback, ARecordNameThatIsNotUtf8IsNamedInsteadOfListed) {
  const QByteArray raw =
      QFile::encodeName(work->path(QStringLiteral("Records/"))) + QByteArray("Records_M\xE4rz.txt");
  const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  ASSERT_GE(fd, 0);
  ::close(fd);
  app::Form1& f = start();
  EXPECT_TRUE(
      f.ui().RecordList->findItems(QStringLiteral("Records_M"), Qt::MatchStartsWith).isEmpty());
  EXPECT_TRUE(
      f.ui().StatusNotice->caption().contains(QStringLiteral("\"Records_März.txt\" in Records/")))
      << f.ui().StatusNotice->caption().toStdString();
}

TEST_F(Playback, SingleLoopsForwardAndRepeatSwings) {
  writeRecord(QStringLiteral("Records_Three.txt"),
              {QStringLiteral("01/"), QStringLiteral("F /"), QStringLiteral("04/"),
               QStringLiteral("G /"), QStringLiteral("07/"), QStringLiteral("B /")});
  app::Form1& f = start();
  pick(QStringLiteral("Records_Three.txt"));
  f.ui().PlayStop->click();
  EXPECT_EQ(ticks(8), (Pattern{{}, {53}, {55}, {59}, {}, {53}, {55}, {59}}));

  f.ui().StopReplay->click();
  f.ui().PlayMode->click();
  ASSERT_EQ(f.player().mode(), records::PlayMode::Repeat);
  f.ui().PlayStop->click();  // after a stop, step 1 sounds at the first tick
  EXPECT_EQ(ticks(10), (Pattern{{53}, {55}, {59}, {}, {59}, {55}, {53}, {}, {53}, {55}}));
}

TEST_F(Playback, BreakResumesWithTheNextStep) {
  writeRecord(QStringLiteral("Records_Three.txt"),
              {QStringLiteral("01/"), QStringLiteral("F /"), QStringLiteral("04/"),
               QStringLiteral("G /"), QStringLiteral("07/"), QStringLiteral("D /")});
  app::Form1& f = start();
  pick(QStringLiteral("Records_Three.txt"));
  f.ui().PlayStop->show();
  f.ui().PlayStop->click();
  ticks(2);
  f.ui().Break->click();
  EXPECT_FALSE(f.ui().Timer1->isActive());
  f.ui().PlayStop->click();
  EXPECT_EQ(ticks(1), (Pattern{{55}}));
}

TEST_F(Playback, OneChordStepSendsEachVoiceOnItsChannel) {
  writeRecord(QStringLiteral("Records_Chord.txt"),
              {QStringLiteral("05/12/"), QStringLiteral("C /E /")});
  app::Form1& f = start();
  pick(QStringLiteral("Records_Chord.txt"));
  for (int voice = 1; voice <= 4; ++voice) f.voices().setNote(voice, 39 + voice);
  f.ui().PlayStop->click();
  f.player().setPosition(0);
  recorder->clear();
  tick();
  // Voice 1 (C, 60) on nibble 2, voice 2 (E, 64) on nibble 3; voices 3 and 4 absent: note-offs.
  EXPECT_EQ(recorder->words(), (Words{0x00012882, 0x00010182, 0x000015C2, 0x00633C92,  //
                                      0x00012983, 0x00010183, 0x000015C3, 0x00634093,  //
                                      0x00012A84, 0x00012B85}));
}

TEST_F(Playback, AbsentVoicesRingOnWithAnInstrumentThatDiesAway) {
  writeRecord(QStringLiteral("Records_Four.txt"),
              {QStringLiteral("00/01/02/03/"), QStringLiteral("D /F /Bb/F#/"),
               QStringLiteral("05/12/"), QStringLiteral("E /F /")});
  for (const int instrument : {22, 1}) {
    SetUp();
    app::Form1& f = start();
    f.state().selectedInstrument = instrument;  // 1 is "Acoustic Grand Piano*"
    pick(QStringLiteral("Records_Four.txt"));
    f.ui().PlayStop->click();
    f.player().setPosition(0);
    tick();  // four voices
    recorder->clear();
    tick();  // two voices
    const Words w = recorder->words();
    const bool offs = std::find(w.begin(), w.end(), 0x00013A84u) != w.end() &&  // Bb (58), voice 3
                      std::find(w.begin(), w.end(), 0x00013685u) != w.end();    // F# (54), voice 4
    EXPECT_EQ(offs, instrument == 22) << "instrument " << instrument;
  }
}

TEST_F(Playback, InstrumentStepAndChordInOneTickUnlessTheInstrumentIsFixed) {
  writeRecord(QStringLiteral("Records_Instr.txt"), {QStringLiteral("* 1 Acoustic Grand Piano*"),
                                                    QStringLiteral("05/"), QStringLiteral("E /")});
  app::Form1& f = start();
  pick(QStringLiteral("Records_Instr.txt"));
  f.ui().PlayStop->click();
  f.player().setPosition(0);
  recorder->clear();
  tick();
  EXPECT_EQ(f.state().activeInstrument, 1);
  EXPECT_EQ(f.player().position(), 2);
  Words w = recorder->words();
  EXPECT_NE(std::find(w.begin(), w.end(), 0x000000C2u), w.end())
      << "the chord sounds with the piano";

  f.ui().SaveInst->setValue(true);
  f.player().setPosition(0);
  recorder->clear();
  tick();
  EXPECT_EQ(f.player().position(), 1) << "the instrument step takes its own tick";
  EXPECT_EQ(f.state().activeInstrument, 22);
  EXPECT_EQ(f.ui().NotenSchirm->listIndex(), 0);
  EXPECT_TRUE(recorder->words().empty());
  tick();
  w = recorder->words();
  EXPECT_NE(std::find(w.begin(), w.end(), 0x000015C2u), w.end())
      << "the chord sounds with the accordion";
}

TEST_F(Playback, WithoutARecordPlayOnlyHighlightsTheList) {
  app::Form1& f = start();
  f.ui().PlayStop->click();
  EXPECT_EQ(f.ui().RecordList->backColor(), f.state().highlightColour);
  EXPECT_FALSE(f.ui().Timer1->isActive());
}

TEST_F(Playback, ARecordPutAwayIsNoLongerPlayed) {
  writeRecord(QStringLiteral("Records_One.txt"), {QStringLiteral("05/"), QStringLiteral("E /")});
  app::Form1& f = start();
  // Each way a record is put away: a note table picked, a live recording started.
  const std::vector<std::function<void()>> putAway = {
      [&] { f.ui().NoteList->setListIndex(0); },
      [&] {
        f.ui().VRMode->click();
        f.ui().OnlineRecord->click();
        f.ui().OnlineRecord->click();
        f.presenters().keyboard->toggle();
        EXPECT_EQ(f.ui().RecordList->listIndex(), -1) << "the record is no longer marked";
      }};
  for (const auto& away : putAway) {
    pick(QStringLiteral("Records_One.txt"));
    ASSERT_TRUE(f.player().hasRecord());
    away();
    f.ui().RecordList->setBackColor(app::kWhite);
    f.ui().PlayStop->click();
    EXPECT_EQ(f.ui().RecordList->backColor(), f.state().highlightColour);
    EXPECT_FALSE(f.ui().Timer1->isActive());
  }
}

// Keyboard play entered and left with Esc, a key played in between: the picked lesson stays
// loaded and marked, with its own note table, its position and its replay mode, and plays on.
TEST_F(Playback, KeyboardPlayLeavesThePickedRecordAsItWas) {
  writeRecord(
      QStringLiteral("Lessons_Adg.txt"),
      {QStringLiteral("01/"), QStringLiteral("x /"), QStringLiteral("04/"), QStringLiteral("x /")},
      QStringLiteral("Notes_A-D-G.txt//a comment"));
  app::Form1& f = start();
  f.ui().RecordLession->setValue(true);
  f.presenters().library->applyListFilter();
  pick(QStringLiteral("Lessons_Adg.txt"));
  const int button1 = f.state().buttonNotes[1].trimmed().toInt();
  ASSERT_NE(button1, 53) << "A-D-G's button 1 is not G-C-F's";
  f.ui().PlayMode->click();  // Repeat
  f.ui().PlayStop->click();
  ticks(3);
  f.ui().StopReplay->click();
  const int position = f.player().position();

  std::int64_t now = 0;
  f.keyboardPlay().clock = [&now] { return now; };
  f.ui().VRMode->click();
  f.keyState().press('S');
  f.presenters().keyboard->poll();
  f.keyState().release('S');
  f.presenters().keyboard->poll();
  now += 1000;
  f.keyState().press(play::vk::kEscape);
  f.presenters().keyboard->poll();
  f.keyState().release(play::vk::kEscape);
  ASSERT_EQ(f.mode(), core::ProgramMode::FreePlay);

  EXPECT_EQ(f.ui().Label2->caption(), QStringLiteral("Lessons_Adg.txt"));
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("Adg"));
  EXPECT_EQ(f.ui().ShowComment->caption(), QStringLiteral("a comment"));
  EXPECT_TRUE(f.player().hasRecord());
  EXPECT_EQ(f.player().position(), position);
  EXPECT_EQ(f.player().mode(), records::PlayMode::Repeat);
  EXPECT_EQ(f.state().noteTableFile, QStringLiteral("Notes_A-D-G.txt"));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("A-D-G"));
  EXPECT_EQ(f.ui().RecordList->fileName(), QStringLiteral("Lessons_Adg.txt"));
  EXPECT_EQ(f.steps().count(), 2);
  for (const app::ListBox* list : {f.ui().NotenSchirm, f.ui().ZahlenSchirm}) {
    EXPECT_FALSE(list->isHidden()) << list->objectName().toStdString();
    EXPECT_EQ(list->rowCount(), 2) << list->objectName().toStdString();
  }
  EXPECT_FALSE(f.ui().KillFile->isHidden());

  f.ui().PlayStop->click();
  EXPECT_TRUE(f.ui().Timer1->isActive());
  EXPECT_EQ(tickNotes(), std::vector<int>{button1});
}

TEST_F(Playback, TheChordTestLeavesThePlayModeAsItWas) {
  writeRecord(QStringLiteral("Records_One.txt"), {QStringLiteral("05/"), QStringLiteral("E /")});
  app::Form1& f = start();
  pick(QStringLiteral("Records_One.txt"));
  f.ui().PlayMode->click();
  ASSERT_EQ(f.player().mode(), records::PlayMode::Repeat);
  f.ui().Record->click();
  f.ui().TestAccords->click();
  ASSERT_TRUE(f.ui().TestRun->isActive());
  f.ui().TestAccords->click();
  EXPECT_EQ(f.player().mode(), records::PlayMode::Repeat);
}

TEST_F(Playback, TempoStaysWithinItsRangeAndSetsTheTick) {
  app::Form1& f = start();
  for (int i = 0; i < 10; ++i) f.ui().SpeedUp->click();
  EXPECT_EQ(f.player().tempo(), 5000);
  EXPECT_EQ(f.ui().Tempo->caption(), QStringLiteral("Tempo: 100%"));
  EXPECT_EQ(f.ui().Timer1->interval(), 100);
  for (int i = 0; i < 60; ++i) f.ui().SpeedDown->click();
  EXPECT_EQ(f.player().tempo(), 0);
  EXPECT_EQ(f.ui().TempoShadow->caption(), QStringLiteral("Tempo: 0%"));
  EXPECT_EQ(f.ui().Timer1->interval(), 5100);
}

TEST_F(Playback, KillFileMovesThePickedRecordToTheTrash) {
  // The desktop trash of a home inside the test's folder, on the same disk as the record.
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldDataHome = qgetenv("XDG_DATA_HOME");
  qputenv("HOME", QFile::encodeName(dir.path()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
  copyFixture(QStringLiteral("good/Records_Example.txt"), QStringLiteral("Records_Example.txt"));
  app::Form1& f = start();
  pick(QStringLiteral("Records_Example.txt"));
  ASSERT_FALSE(f.Acco2(1)->isHidden());
  f.ui().KillFile->click();
  qputenv("HOME", oldHome);
  qputenv("XDG_DATA_HOME", oldDataHome);

  EXPECT_FALSE(QFile::exists(work->path(QStringLiteral("Records/Records_Example.txt"))));
  const QString trashed = dir.filePath(QStringLiteral("home/Trash/files/Records_Example.txt"));
  EXPECT_TRUE(QFile::exists(trashed));
  const QString notice = f.ui().StatusNotice->caption();
  EXPECT_TRUE(notice.contains(QStringLiteral("Records/Records_Example.txt")) &&
              notice.contains(trashed))
      << notice.toStdString();
  for (int m = 1; m <= 4; ++m) EXPECT_TRUE(f.Acco2(m)->isHidden()) << m;
  EXPECT_EQ(f.ui().Label2->caption(), QString());
  EXPECT_EQ(
      f.ui().RecordList->findItems(QStringLiteral("Records_Example.txt"), Qt::MatchExactly).size(),
      0);
  EXPECT_EQ(f.ui().NotenSchirm->rowCount(), 0);
}

TEST_F(Playback, WithoutATrashKillFileDeletesOnlyWhenTheUserAgrees) {
  for (const bool agree : {false, true}) {
    const QString relative = QStringLiteral("Records/Records_Example.txt");
    QFile::remove(work->path(relative));
    copyFixture(QStringLiteral("good/Records_Example.txt"), QStringLiteral("Records_Example.txt"));
    QString asked;
    app::library::setFileRemovalForTesting({[](const QString&, QString*) { return false; },
                                            [&](const QString& file) {
                                              asked = file;
                                              return agree;
                                            }});
    app::Form1& f = start();
    pick(QStringLiteral("Records_Example.txt"));
    f.ui().KillFile->click();
    app::library::setFileRemovalForTesting({});

    EXPECT_EQ(asked, relative);
    EXPECT_EQ(QFile::exists(work->path(relative)), !agree) << agree;
    EXPECT_EQ(f.ui().Label2->caption().isEmpty(), agree) << agree;
    EXPECT_EQ(f.Acco2(1)->isHidden(), agree) << agree;
    EXPECT_TRUE(f.ui().StatusNotice->caption().contains(relative));
  }
}

TEST_F(Playback, ARecordWithoutStepsOrMarkerEndsItsLoad) {
  // The loader's pass would never meet the end of a record with stepCount 0: refused instead.
  writeRecord(QStringLiteral("Records_Nothing.txt"), {});
  app::Form1& f = start();
  pick(QStringLiteral("Records_Nothing.txt"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("no step")));
}
