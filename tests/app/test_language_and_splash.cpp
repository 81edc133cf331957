/*
 * Checks how language files, the splash screen and the title scroller act on the main form. A flag
 * click loads a language file from Data. Its entry texts replace the captions, and the file name
 * goes into the LANGUAGE setting. A file that is missing, too short, outside Data, UTF-16, or has
 * control characters in a caption is refused. Then the previous texts stay and a notice names the
 * cause. The splash timer first fires after 2 s and once more 5 s later. The scroller slides the
 * window title along the scroll text until the end.
 */
#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/Language.h"
#include "app/Splash.h"
#include "app/controls/ControlBase.h"
#include "core/LanguageFile.h"

using namespace zondrel;

namespace {

class Languages : public test::FormFixture {};

// The 17 captions and one tag a language file sets, in entry order.
const char* const kTargets[] = {"Label6",  "Label8",      "Label12", "Label7",  "Label5",
                                "Label11", "Label25 tag", "Label1",  "Label9",  "Label4",
                                "Label10", "Label14",     "Label20", "Label21", "Label22",
                                "Label23", "Label24",     "Label25"};
// Entry number for each target in kTargets. Entry n's text sits at list index 2n-1: entry 1 at
// index 1, entry 17 at index 33. Entries 12 to 16 set none of these targets.
const int kEntries[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 17, 18, 19, 20, 21, 22, 23};

// A target ending in " tag" names the label before the space and reads its tag; any other target
// reads the label's caption.
QString textOf(app::Form1& f, const char* target) {
  const QString t = QString::fromLatin1(target);
  if (t.endsWith(QStringLiteral(" tag")))
    return app::tagOf(test::named<app::Label>(f, t.section(u' ', 0, 0)));
  return test::named<app::Label>(f, t)->caption();
}

}  // namespace

TEST_F(Languages, AFlagReplacesEveryTextAndIsStored) {
  app::Form1& f = start();
  const QStringList english =
      text::readTextLines(work->path(QStringLiteral("Data/lang_eng.txt"))).value();
  // Picture1 loads lang_eng.txt, as the stored LANGUAGE value shows afterwards.
  QTest::mouseClick(f.ui().Picture1, Qt::LeftButton);
  for (std::size_t i = 0; i < std::size(kTargets); ++i) {
    EXPECT_EQ(textOf(f, kTargets[i]), english.at(2 * kEntries[i] - 1)) << kTargets[i];
  }
  // Label3 and the chord caption read indices 13 and 11 directly, outside the kTargets table.
  EXPECT_EQ(f.ui().Label3->caption(), english.at(13)) << "the records title";
  EXPECT_EQ(f.state().acceptChordCaption, english.at(11));
  EXPECT_EQ(settingAfter(QStringLiteral("LANGUAGE:")), QStringLiteral("lang_eng.txt"));
  EXPECT_TRUE(f.ui().AccordDisplay->caption().startsWith(QStringLiteral("This Software")));
  EXPECT_EQ(app::fontPoints(f.ui().AccordDisplay), 10);

  // The three other flags follow, German last, and each swaps the info text to that language's
  // opening words.
  for (const auto& [flag, start] :
       {std::pair{"Picture2", "Este programa"}, std::pair{"Picture4", "Ce logiciel"},
        std::pair{"Picture3", "Diese Software"}}) {
    QTest::mouseClick(test::named<app::PictureBox>(f, flag), Qt::LeftButton);
    EXPECT_TRUE(f.ui().AccordDisplay->caption().startsWith(QString::fromUtf8(start))) << flag;
  }
}

TEST_F(Languages, UnusedLinesChangeNothingAndBavarianSpeaksGermanInfo) {
  QStringList bavarian =
      text::readTextLines(work->path(QStringLiteral("Data/lang_bay.txt"))).value();
  for (int line = 23; line <= 32; ++line)
    bavarian[line - 1] = QStringLiteral("anything %1").arg(line);
  ASSERT_TRUE(
      text::writeTextLinesAtomic(work->path(QStringLiteral("Data/lang_bay.txt")), bavarian));
  setSetting(QStringLiteral("LANGUAGE:"), QStringLiteral("lang_bay.txt"));
  app::Form1& f = start();
  // Index 3 is entry 2's text, which Label8 takes from the Bavarian file.
  EXPECT_EQ(f.ui().Label8->caption(), bavarian.at(3));
  for (const char* target : kTargets)
    EXPECT_FALSE(textOf(f, target).startsWith(QStringLiteral("anything"))) << target;
  EXPECT_TRUE(f.ui().AccordDisplay->caption().startsWith(QStringLiteral("Diese Software")));
}

TEST_F(Languages, AMissingOrShortLanguageFileKeepsTheTexts) {
  // The file does not exist, so the design captions stay and the notice names the missing path.
  // The info display stays empty.
  setSetting(QStringLiteral("LANGUAGE:"), QStringLiteral("lang_xyz.txt"));
  app::Form1& f = start();
  EXPECT_EQ(f.ui().Label8->caption(), QStringLiteral("Abspielen")) << "design text stays";
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("Data/lang_xyz.txt")));
  EXPECT_TRUE(f.ui().AccordDisplay->caption().isEmpty()) << "no info text for an unknown file";

  // A 20-line file is too short to hold all entries, so the French flag leaves the captions as
  // they were.
  ASSERT_TRUE(text::writeTextLinesAtomic(work->path(QStringLiteral("Data/lang_fre.txt")),
                                         QStringList(20, QStringLiteral("x"))));
  QTest::mouseClick(f.ui().Picture4, Qt::LeftButton);
  EXPECT_EQ(f.ui().Label8->caption(), QStringLiteral("Abspielen"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("lang_fre.txt")));
}

TEST_F(Languages, APathOrANonTextFileIsNoLanguageFile) {
  // A value with directory parts is refused as not a file name before any file is opened.
  setSetting(QStringLiteral("LANGUAGE:"), QStringLiteral("../../../../dev/zero"));
  app::Form1& f = start();
  EXPECT_EQ(f.ui().Label8->caption(), QStringLiteral("Abspielen"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("not a file name")));

  // A UTF-16 file, or one whose captions hold control characters, keeps the texts as they are.
  const QStringList english =
      text::readTextLines(work->path(QStringLiteral("Data/lang_eng.txt"))).value();
  const QString french = work->path(QStringLiteral("Data/lang_fre.txt"));
  QFile utf16(french);
  ASSERT_TRUE(utf16.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // A UTF-16 byte-order mark followed by the raw 16-bit units of the English lines.
  utf16.write(QByteArray("\xFF\xFE", 2));
  const QString text = english.join(QStringLiteral("\r\n"));
  utf16.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  utf16.close();
  QTest::mouseClick(f.ui().Picture4, Qt::LeftButton);
  EXPECT_EQ(f.ui().Label8->caption(), QStringLiteral("Abspielen"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("UTF-16")));

  QStringList control = english;
  control[3] = QStringLiteral("Play\x07");
  ASSERT_TRUE(text::writeTextLinesAtomic(french, control));
  QTest::mouseClick(f.ui().Picture4, Qt::LeftButton);
  EXPECT_EQ(f.ui().Label8->caption(), QStringLiteral("Abspielen"));
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("line 4 holds characters")));
}

TEST_F(Languages, NamedTextsFollowTheChosenFileAndFallBackToTheProgramsOwn) {
  QStringList english =
      text::readTextLines(work->path(QStringLiteral("Data/lang_eng.txt"))).value().mid(0, 46);
  // Past the first 46 lines, a "#@key - description" line names the text on the line after it. The
  // value may be empty. A line with no key before it is also present.
  english << QStringLiteral("#@test.greeting - a caption built in code") << QStringLiteral("Hello")
          << QStringLiteral("#@test.empty - may be empty") << QString()
          << QStringLiteral("a stray line without a key");
  ASSERT_TRUE(text::writeTextLinesAtomic(work->path(QStringLiteral("Data/lang_eng.txt")), english));
  app::Form1& f = start();
  int loads = 0;
  // Counts completed language loads so the test can see that one flag click fires the callback
  // exactly once.
  f.onLanguageLoaded([&loads] { ++loads; });
  const QString fallback = QStringLiteral("fallback");
  // The German file loaded at start has no such key, so the fallback is returned.
  EXPECT_EQ(f.text("test.greeting", fallback), fallback) << "German names no such text";

  QTest::mouseClick(f.ui().Picture1, Qt::LeftButton);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(f.text("test.greeting", fallback), QStringLiteral("Hello"));
  EXPECT_EQ(f.text("test.empty", fallback), QString());
  EXPECT_EQ(f.text("test.other", fallback), fallback);

  english[49] = QStringLiteral("bad") + QChar(1) + QStringLiteral("text");
  ASSERT_TRUE(text::writeTextLinesAtomic(work->path(QStringLiteral("Data/lang_eng.txt")), english));
  QTest::mouseClick(f.ui().Picture1, Qt::LeftButton);
  EXPECT_TRUE(f.ui().StatusNotice->caption().contains(QStringLiteral("line 50")));
  EXPECT_EQ(f.text("test.greeting", fallback), QStringLiteral("Hello")) << "texts stay";
}

// A text longer than any control shows is cut where it stops costing, and named with its file;
// the other texts of the file are taken as they are.
TEST_F(Languages, AnOverlongTextIsCutAndReportedWithItsFileAndLine) {
  const QString path = work->path(QStringLiteral("Data/lang_eng.txt"));
  QStringList english = text::readTextLines(path).value();
  QString words;
  while (words.size() < 20000) words += QStringLiteral("wordy ");
  // Both texts must lie past index 46, in the named-key part of the file.
  const qsizetype freePlay = english.indexOf(QStringLiteral("FREE PLAY"));
  const qsizetype keyboard = english.indexOf(QStringLiteral("KEYBOARD"));
  ASSERT_GT(freePlay, 46);
  ASSERT_GT(keyboard, 46);
  english[3] = words;
  english[freePlay] = words;
  // The keyboard text is exactly at the limit, and the test expects it to be kept whole.
  english[keyboard] = words.left(core::kMaxLanguageText);
  ASSERT_TRUE(text::writeTextLinesAtomic(path, english));
  app::Form1& f = start();
  QTest::mouseClick(f.ui().Picture1, Qt::LeftButton);

  // An overlong text keeps its first kMaxLanguageText characters and gets a trailing ellipsis.
  const QString cut = words.left(core::kMaxLanguageText) + QChar(0x2026);
  EXPECT_EQ(f.ui().Label8->caption(), cut);
  EXPECT_EQ(f.text("ui.mode.freePlay"), cut);
  EXPECT_EQ(f.text("ui.mode.keyboard"), words.left(core::kMaxLanguageText)) << "not too long";
  EXPECT_EQ(f.ui().Label6->caption(), english[1]);
  const QString notice = f.ui().StatusNotice->caption();
  EXPECT_TRUE(notice.contains(QStringLiteral("Data/lang_eng.txt"))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("(2 of them)"))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QStringLiteral("line 4"))) << notice.toStdString();
}

TEST_F(Languages, SplashShowsAtTwoSecondsAndGoesAtSeven) {
  app::Form1& f = start();
  QWidget* splash = f.ui().Splashscreen;
  QTimer* timer = f.ui().SplashTimer;
  // The first tick comes after 2000 ms and shows the splash. It then sets the interval to 5000 ms,
  // so the second tick falls at 7 s.
  EXPECT_EQ(timer->interval(), 2000);
  f.splash().showTick();  // 2 s
  EXPECT_FALSE(splash->isHidden());
  // It lies in the window and covers none of the buttons.
  EXPECT_TRUE(f.rect().contains(splash->geometry()));
  for (int i = 0; i < 68; ++i) {
    EXPECT_FALSE(splash->geometry().intersects(f.Keys(i)->geometry())) << "button " << i;
  }
  EXPECT_TRUE(splash->rect().contains(f.ui().NeverCheck->geometry()));
  EXPECT_EQ(timer->interval(), 5000);
  // Clicking hides the splash but leaves the timer running. The 7 s tick then only stops the
  // timer.
  QTest::mouseClick(splash, Qt::LeftButton);  // a click at 3 s hides it
  EXPECT_TRUE(splash->isHidden());
  EXPECT_TRUE(timer->isActive());
  f.splash().showTick();  // 7 s
  EXPECT_FALSE(timer->isActive());

  // Never again: both clicks store FALSE, the splash on screen is not affected.
  f.ui().NeverCheck->click();
  // Each click stores FALSE rather than toggling the stored value, so two clicks still leave
  // FALSE.
  f.ui().NeverCheck->click();
  EXPECT_EQ(settingAfter(QStringLiteral("SPLASH:")), QStringLiteral("FALSE"));
}

TEST_F(Languages, SplashSettingsOtherThanTrue) {
  setSetting(QStringLiteral("SPLASH:"), QStringLiteral("FALSE"));
  app::Form1& f = start();
  // With SPLASH set to FALSE, the tick stops the timer and never shows the splash.
  f.splash().showTick();
  EXPECT_FALSE(f.ui().SplashTimer->isActive());
  EXPECT_TRUE(f.ui().Splashscreen->isHidden());
}

TEST_F(Languages, ScrollerRunsTheCaptionOnceThroughTheText) {
  app::Form1& f = start();
  const QString text = f.state().scrollText;
  QTest::mouseClick(f.ui().Copyright, Qt::LeftButton);
  EXPECT_TRUE(f.ui().scrolltext->isActive());
  QStringList captions;
  // The 1000-step cap ends the loop if the timer never stops.
  while (f.ui().scrolltext->isActive() && captions.size() < 1000) {
    f.splash().scrollTick();
    captions << f.windowTitle();
    if (captions.size() == 1) {
      EXPECT_TRUE(f.ui().Copyright->isHidden());
    }
  }
  EXPECT_EQ(captions.size(), text.size() - 57);
  EXPECT_EQ(captions.first(), text.left(60));
  EXPECT_EQ(captions.last(), text.right(58));
  EXPECT_FALSE(f.ui().Copyright->isHidden());
  EXPECT_EQ(f.state().scrollPos, 1);
}
