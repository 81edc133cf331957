#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "records/RecordFile.h"
#include "text/TextFile.h"

using namespace zondrel;
using records::parseRecord;

namespace {
const QString kFixtures = QStringLiteral(ZONDREL_TEST_FIXTURES "/records/");

QStringList fixture(const QString& relative) {
  return text::readTextLines(kFixtures + relative).value();
}
}  // namespace

TEST(RecordReader, GoodFilesLoad) {
  const struct {
    const char* file;
    int steps;
    int stepCount;
    const char* comment;  // nullptr: none
  } cases[] = {
      {"Records_Example.txt", 5, 6, "scale"},
      {"Records_LineFeeds.txt", 5, 6, "made on another system"},
      {"Records_CarriageReturns.txt", 5, 6, nullptr},
      {"Records_Windows1252.txt", 5, 6, "Übung für Anfänger, déjà vu"},
      {"Records_NoEndMarker.txt", 5, 5, nullptr},
      {"Records_CutChord.txt", 5, 6, nullptr},
      {"Records_SlashesInComment.txt", 5, 6, "see http://example.org // twice"},
      {"Records_EmptyLines.txt", 2, 3, nullptr},
      {"Records_FiveHundred.txt", 500, 501, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const auto r = parseRecord(fixture(QStringLiteral("good/") + QString::fromLatin1(c.file)));
    ASSERT_TRUE(r.record) << r.problem.toStdString();
    EXPECT_EQ(r.record->noteTableFile, QStringLiteral("Notes_G-C-F.txt"));
    EXPECT_EQ(static_cast<int>(r.record->steps.size()), c.steps);
    EXPECT_EQ(r.record->stepCount, c.stepCount);
    if (c.comment) {
      EXPECT_EQ(r.record->comment.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.comment));
    } else {
      EXPECT_FALSE(r.record->comment.has_value());
    }
  }
  const auto example =
      parseRecord(fixture(QStringLiteral("good/Records_Example.txt"))).record.value();
  EXPECT_EQ(example.steps[0].buttons, QStringLiteral("05/12/30/"));
  EXPECT_EQ(example.steps[0].notes, QStringLiteral("E /F /C /"));
  EXPECT_EQ(example.steps[2].buttons, QStringLiteral("* 22 Accordion"));
  EXPECT_EQ(parseRecord(fixture(QStringLiteral("good/Records_LongComment.txt"))).record->comment,
            QString(200, u'x'));
}

TEST(RecordReader, BadFilesAreRefusedByKind) {
  const QDir bad(kFixtures + QStringLiteral("bad"));
  int files = 0;
  for (const QString& kind : bad.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    for (const QString& file : QDir(bad.filePath(kind)).entryList(QDir::Files)) {
      ++files;
      const auto r = parseRecord(fixture(QStringLiteral("bad/%1/%2").arg(kind, file)));
      EXPECT_FALSE(r.record.has_value()) << kind.toStdString() << "/" << file.toStdString();
      EXPECT_FALSE(r.problem.isEmpty()) << file.toStdString();
    }
  }
  EXPECT_GE(files, 5) << "the corpus is missing";
}

TEST(RecordReader, RefusalsNameTheLineAndQuoteItShort) {
  const struct {
    const char* file;
    const char* mentions;
  } cases[] = {
      {"instrument-out-of-range/Records_Instrument200.txt", "line 4 (step 2): \"* 200 Big\""},
      {"instrument-out-of-range/Records_Instrument0.txt", "line 2 (step 1): \"* 0 Zero\""},
      {"instrument-out-of-range/Records_Instrument999.txt", "line 5 (step 3): \"* 999\""},
      {"note-table-path/Records_DevZero.txt",
       "line 1 names the note table \"../../../../dev/zero\""},
      {"note-table-path/Records_Settings.txt", "\"../Data/zondrel.ini\""},
      {"button-out-of-range/Records_Button68.txt", "line 2 (step 1) has \"68\" where voice 2"},
  };
  for (const auto& c : cases) {
    const auto r = parseRecord(fixture(QStringLiteral("bad/") + QString::fromLatin1(c.file)));
    EXPECT_FALSE(r.record.has_value()) << c.file;
    EXPECT_TRUE(r.problem.contains(QString::fromLatin1(c.mentions))) << r.problem.toStdString();
  }
  // A long line with control characters is quoted short, escaped.
  const QString buttons = QStringLiteral("\x1b[2J") + QString(100000, u'x');
  const auto r = parseRecord({QStringLiteral("Notes_G-C-F.txt"), buttons, QStringLiteral("* 1 P")});
  ASSERT_FALSE(r.record.has_value());
  EXPECT_LT(r.problem.size(), 200) << r.problem.toStdString();
  EXPECT_TRUE(r.problem.contains(QStringLiteral("\"\\x1b[2Jxxx"))) << r.problem.toStdString();
  EXPECT_FALSE(r.problem.contains(QChar(0x1b)));
}

TEST(RecordWriter, WritesTheFormatByteForByteAndReadsBack) {
  const std::vector<records::RecordStep> steps = {
      {QStringLiteral("05/12/30/"), QStringLiteral("E /F /C /")},
      {QStringLiteral("-BREAK PLAY-"), QStringLiteral("-BREAK PLAY-")},
      {QStringLiteral("* 22 Accordion"), QStringLiteral("* 22 Accordion")},
      {QStringLiteral("12/"), QStringLiteral("F /")},
      {QStringLiteral("-BREAK MUTE-"), QStringLiteral("-BREAK MUTE-")},
  };
  const QStringList lines =
      records::recordFileLines(QStringLiteral("Notes_G-C-F.txt"), QStringLiteral("scale"), steps);
  EXPECT_EQ(text::encodeLines(lines),
            QByteArray("Notes_G-C-F.txt//scale\r\n05/12/30/\r\nE /F /C /\r\n-BREAK PLAY-\r\n"
                       "* 22 Accordion\r\n12/\r\nF /\r\n-BREAK MUTE-\r\n*-*\r\n \r\n"));
  const auto back = parseRecord(lines).record.value();
  ASSERT_EQ(back.steps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(back.steps[i].buttons, steps[i].buttons);
    EXPECT_EQ(back.steps[i].notes, steps[i].notes);
  }
  EXPECT_EQ(records::recordFileLines(QStringLiteral("T.txt"), QString(), {}).first(),
            QStringLiteral("T.txt"));
}

TEST(RecordFormat, DisplayTextsNumbersAndInstrumentNumbers) {
  EXPECT_EQ(records::loadedDisplayText(QStringLiteral("A1/B2/C3/")),
            QStringLiteral("A1  B2  C3   "));
  EXPECT_EQ(records::loadedDisplayText(QStringLiteral("A1/")), QStringLiteral("A1       "));
  EXPECT_EQ(records::stepNumberText(9), QStringLiteral(" 9.  "));
  EXPECT_EQ(records::stepNumberText(10), QStringLiteral("10.  "));
  EXPECT_EQ(records::instrumentNumberOf(QStringLiteral("* 22 Accordion")), 22);
  EXPECT_EQ(records::instrumentNumberOf(QStringLiteral("* 1 Piano")), 1);
  EXPECT_EQ(records::instrumentNumberOf(QStringLiteral("*128Gunshot")), 128);
}
