/*
 * Starts the window through the shared form fixture and checks what the first screen holds:
 * captions, fonts, timers, key places, the icon and the closed side panel's position. Further
 * cases change the settings file before start and check both the resulting state and what is
 * written back. These cover a kept HELPEDIT value, stored instruments that are valid or not, a
 * missing file and a file that ends early. The last case checks that closing the window closes the
 * output that start opened.
 */
#include <QTest>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"

using namespace zondrel;
using Kind = midi::RecordingDevice::Kind;

namespace {
// Adds nothing to the fixture; it only groups these cases under their own name.
class Startup : public test::FormFixture {};
}  // namespace

TEST_F(Startup, ShowsTheFreePlayScreen) {
  app::Form1& f = start();
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  EXPECT_EQ(f.width(), 1011);
  // The window caption is the first 60 characters of the scrolling text, whose start the next line
  // checks.
  EXPECT_EQ(f.windowTitle(), f.state().scrollText.left(60));
  EXPECT_TRUE(f.windowTitle().startsWith(QStringLiteral("- Zondrel -     Version 1.4   ")));
  for (const char* name : {"Infos", "InfosCopy"}) {
    EXPECT_EQ(test::named<app::Label>(f, name)->caption(), QStringLiteral("FREE PLAY"));
    EXPECT_EQ(app::fontPoints(test::named<app::Label>(f, name)), 22);
  }
  EXPECT_EQ(f.ui().Version->caption(), QStringLiteral("Version 1.4   "));
  EXPECT_EQ(f.ui().Version_Shadow->caption(), QStringLiteral("Version 1.4   "));
  EXPECT_EQ(f.ui().Tempo->caption(), QStringLiteral("Tempo: 90%"));
  EXPECT_EQ(f.ui().TempoShadow->caption(), QStringLiteral("Tempo: 90%"));
  EXPECT_EQ(f.ui().Label28->caption(), QStringLiteral("Keyboard-Play"));
  EXPECT_EQ(f.ui().AccorTyp->caption(), QStringLiteral("G-C-F"));
  EXPECT_EQ(f.Keys(0)->caption(), QStringLiteral("D "));
  EXPECT_EQ(f.state().buttonNotes[0], QStringLiteral("50"));
  EXPECT_TRUE(f.ui().AccordDisplay->caption().startsWith(QStringLiteral("Diese Software")));
  EXPECT_EQ(f.state().activeInstrument, 22);
  EXPECT_EQ(f.ui().Label18->caption(), QStringLiteral("Nr. 22"));
  EXPECT_EQ(f.ui().Label16->caption(), QStringLiteral("Accordion"));
  // An equal cache key means both buttons hold the same pixmap, not two equal copies.
  EXPECT_EQ(f.ui().TestAccords->picture().cacheKey(), f.ui().PlayStop->picture().cacheKey());
  EXPECT_TRUE(f.ui().SplashTimer->isActive());
  EXPECT_FALSE(f.ui().Online->isActive());
  EXPECT_EQ(f.ui().Timer1->interval(), 1000);
  EXPECT_EQ(f.ui().StatusNotice->caption(), QString()) << "no problem to report";
  // The activation opened the output once.
  ASSERT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(recorder->events[0].kind, Kind::Open);
}

TEST_F(Startup, TheSidePanelLiesOutsideTheWindowUntilOpened) {
  app::Form1& f = start();
  for (const char* name :
       {"Label15", "Label16", "Label17", "MinusIns", "PlusIns", "SaveInst", "Label18"}) {
    const QWidget* w = test::named(f, name);
    // Every panel control starts at or past the window's right edge, so none is visible until the
    // panel opens.
    EXPECT_GE(w->x(), f.width()) << name;
  }
  // All 68 keys, by contrast, end inside the window. Because right() is the last pixel column, a
  // key ending exactly at the edge still passes.
  for (int i = 0; i < 68; ++i) EXPECT_LE(f.Keys(i)->geometry().right(), f.width()) << i;
}

TEST_F(Startup, TheWindowCarriesTheProgramIcon) {
  app::Form1& f = start();
  const QIcon icon = f.windowIcon();
  ASSERT_FALSE(icon.isNull());
  EXPECT_TRUE(icon.availableSizes().contains(QSize(64, 64)));
}

TEST_F(Startup, KeysStandAtTheirGridPlaces) {
  app::Form1& f = start();
  const struct {
    int key, left, top;
  } places[] = {{0, 416, 56}, {1, 464, 32}, {33, 464, 560}, {34, 600, 56}, {67, 648, 560}};
  // Spot checks cover keys 0, 33, 34 and 67, the ends of each 34-key half, plus key 1, which sits
  // 48 pixels right of key 0 (464 - 416) and 24 pixels higher (56 - 32).
  for (const auto& p : places) {
    EXPECT_EQ(f.Keys(p.key)->pos(), QPoint(p.left, p.top)) << p.key;
    EXPECT_EQ(f.Keys(p.key)->size(), QSize(41, 33));
  }
}

TEST_F(Startup, HelpEditFalseIsKeptAndLeavesTheFileAsItWas) {
  setSetting(QStringLiteral("HELPEDIT:"), QStringLiteral("FALSE"));
  // The lines are taken after the edit and before start, so the later comparison catches only what
  // start itself writes.
  const QStringList before = settingsLines();
  app::Form1& f = start();
  EXPECT_FALSE(f.ui().Check2->value());
  EXPECT_EQ(f.state().helpEditSetting, QStringLiteral("FALSE"));
  EXPECT_TRUE(f.ui().Tafel1->isHidden());
  EXPECT_EQ(settingsLines(), before);
}

TEST_F(Startup, StoredInstrumentIsRestoredWithoutRewritingIt) {
  const struct {
    const char* stored;
    int instrument;
    bool fixed;
  } cases[] = {{"40", 40, true},
               {"0", 22, false},
               {"FALSE", 22, false},
               {"Organ", 22, false},
               {"300", 22, false}};
  for (const auto& c : cases) {
    // SetUp runs again for each case, so each start reads its own settings with just this case's
    // value changed.
    SetUp();
    setSetting(QStringLiteral("STOREINSTRUMENT:"), QString::fromLatin1(c.stored));
    app::Form1& f = start();
    EXPECT_EQ(f.state().selectedInstrument, c.instrument) << c.stored;
    EXPECT_EQ(f.state().activeInstrument, c.instrument) << c.stored;
    // Only the value start accepts, 40, ticks SaveInst. The values 0, FALSE, a name and 300 all
    // fall back to instrument 22 with the box clear.
    EXPECT_EQ(f.ui().SaveInst->value(), c.fixed) << c.stored;
    // Whatever was stored, valid or not, is left exactly as written.
    EXPECT_EQ(settingAfter(QStringLiteral("STOREINSTRUMENT:")), QString::fromLatin1(c.stored));
  }
}

TEST_F(Startup, MissingSettingsFileUsesDefaultsSaysSoAndIsPutBack) {
  // This is an ASSERT because the rest of the case means nothing unless the file was really there
  // to remove.
  ASSERT_TRUE(QFile::remove(settingsPath()));
  app::Form1& f = start();
  EXPECT_EQ(f.state().languageFile, QStringLiteral("lang_ger.txt"));
  EXPECT_EQ(f.state().pollInterval, 10);
  EXPECT_EQ(f.state().activeInstrument, 22);
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Data/zondrel.ini")));
  // The refilled file has 139 lines, the same count the early-ending case ends with.
  EXPECT_EQ(settingsLines().size(), 139);
  // The writers have a file to change.
  f.ui().Check2->setValue(false);
  EXPECT_EQ(settingAfter(QStringLiteral("HELPEDIT:")), QStringLiteral("FALSE"));
}

TEST_F(Startup, SettingsFileThatEndsEarlyKeepsWhatItHeld) {
  // The file stops after the MIDI-LIST header and one entry, so every later entry is missing.
  writeSettings({QStringLiteral("LANGUAGE:"), QStringLiteral("lang_ger.txt"),
                 QStringLiteral("STOREINSTRUMENT:"), QStringLiteral("40"),
                 QStringLiteral("MIDI-LIST:"), QStringLiteral("001Piano")});
  app::Form1& f = start();
  EXPECT_EQ(f.state().activeInstrument, 40);
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("ends")));
  EXPECT_EQ(settingsLines().size(), 139);
  EXPECT_EQ(settingAfter(QStringLiteral("STOREINSTRUMENT:")), QStringLiteral("40"));
  // The short file survives as a .bak copy beside the refilled one.
  EXPECT_TRUE(QFile::exists(settingsPath() + QStringLiteral(".bak")));
}

TEST_F(Startup, UnloadClosesTheOutput) {
  app::Form1& f = start();
  // Closing runs the unload path. The last recorded event must be the close, and the system must
  // then report no open output.
  f.close();
  ASSERT_FALSE(recorder->events.empty());
  EXPECT_EQ(recorder->events.back().kind, Kind::Close);
  EXPECT_FALSE(system->isOpen());
}
