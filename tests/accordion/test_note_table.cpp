#include <gtest/gtest.h>

#include "accordion/NoteTable.h"
#include "text/TextFile.h"

using namespace zondrel;
using accordion::NoteTable;
using accordion::parseNoteTable;

namespace {
QStringList shippedTable() {
  return text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Notes/Notes_G-C-F.txt"))
      .value();
}
}  // namespace

TEST(NoteTable, ReadsTheShippedDefaultTable) {
  const auto r = parseNoteTable(shippedTable(), NoteTable{});
  ASSERT_TRUE(r.table) << r.problem.toStdString();
  const struct {
    int button;
    const char* name;
    const char* note;
  } buttons[] = {{0, "D ", "50"},  {1, "F ", "53"},  {2, "Bb", "58"},
                 {33, "D ", "86"}, {34, "B ", "47"}, {67, "G ", "91"}};
  for (const auto& b : buttons) {
    EXPECT_EQ(r.table->names[b.button], QString::fromLatin1(b.name)) << b.button;
    EXPECT_EQ(r.table->notes[b.button], QString::fromLatin1(b.note)) << b.button;
  }
}

TEST(NoteTable, TripleLineAtTheEndNamesOneButtonOnly) {
  QStringList lines;
  for (int i = 0; i < 22; ++i) lines << QStringLiteral("C  D  E ");  // buttons 0..65
  lines << QStringLiteral("F  G  A ") << QStringLiteral("B  x  y ") << QStringLiteral("###");
  for (int i = 0; i < 2; ++i) lines << QStringLiteral("###");
  for (int i = 0; i < 22; ++i) lines << QStringLiteral("60 62 64");
  lines << QStringLiteral("00 65") << QStringLiteral("00 67");
  const auto r = parseNoteTable(lines, NoteTable{});
  ASSERT_TRUE(r.table) << r.problem.toStdString();
  EXPECT_EQ(r.table->names[66], QStringLiteral("B "));  // the line at 66 replaced F
  EXPECT_EQ(r.table->names[67], QString());
  EXPECT_EQ(r.table->notes[67], QStringLiteral("67"));
}

TEST(NoteTable, BadTablesAreRefused) {
  QStringList shortFile = shippedTable().mid(0, 50);
  QStringList badNumber = shippedTable();
  badNumber[27] = QStringLiteral("50 xx 58");
  QStringList negative = shippedTable();
  negative[27] = QStringLiteral("50 53 -5");
  // 22 triple lines fill buttons 0..65, three single lines would fill 66, 67 and a 69th.
  QStringList overflow;
  for (int i = 0; i < 22; ++i) overflow << QStringLiteral("C  D  E ");
  overflow << QStringLiteral("00 F ") << QStringLiteral("00 G ") << QStringLiteral("00 A ");
  overflow << shippedTable().mid(25);
  for (const QStringList& lines : {shortFile, badNumber, negative}) {
    const auto r = parseNoteTable(lines, NoteTable{});
    EXPECT_FALSE(r.table.has_value());
    EXPECT_FALSE(r.problem.isEmpty());
  }
  const auto r = parseNoteTable(overflow, NoteTable{});
  EXPECT_FALSE(r.table.has_value()) << "a table that names a 69th button must be refused";
}

TEST(NoteTable, NumbersAreReadWholeAndCaptionsMustShow) {
  const struct {
    int line;  // 0-based
    const char* text;
    const char* mentions;
  } cases[] = {
      {27, "50 53 128", "line 28: \"128\" is not a note number"},
      {27, "128 53 58", "line 28: \"128\" is not a note number"},
      {38, "00 128", "line 39: \"128\" is not a note number"},
      {27, "50 53 58x", "\"58x\""},
      {1, "D\tF Bb", "line 2 holds characters that cannot be shown: \"D\\x09F Bb\""},
      {1, "D \x01 Bb", "cannot be shown"},
  };
  for (const auto& c : cases) {
    QStringList lines = shippedTable();
    lines[c.line] = QString::fromLatin1(c.text);
    const auto r = parseNoteTable(lines, NoteTable{});
    EXPECT_FALSE(r.table.has_value()) << c.text;
    EXPECT_TRUE(r.problem.contains(QString::fromLatin1(c.mentions))) << r.problem.toStdString();
  }
  QStringList blanksAfter = shippedTable();
  blanksAfter[27] += QStringLiteral("   ");
  EXPECT_TRUE(parseNoteTable(blanksAfter, NoteTable{}).table.has_value());
}

TEST(NoteTable, NamesPastTheLastButtonAreReported) {
  // 25 triple lines hold 75 names for 68 buttons: the last three lines name button 66 only.
  QStringList lines;
  for (int i = 0; i < 25; ++i) lines << QStringLiteral("C  D  E ");
  lines << shippedTable().mid(25);
  const auto r = parseNoteTable(lines, NoteTable{});
  ASSERT_TRUE(r.table) << r.problem.toStdString();
  EXPECT_EQ(r.notice,
            QStringLiteral("names on line 23, names on line 24, names on line 25 go past the last "
                           "of 68 buttons and are left out"));
  EXPECT_TRUE(parseNoteTable(shippedTable(), NoteTable{}).notice.isEmpty());
}

TEST(NoteTable, TuningNameFromFileName) {
  EXPECT_EQ(accordion::tuningName(QStringLiteral("Notes_G-C-F.txt")), QStringLiteral("G-C-F"));
  EXPECT_EQ(accordion::tuningName(QStringLiteral("NOTES_Bb-Eb-Ab.TXT")),
            QStringLiteral("Bb-Eb-Ab"));
  EXPECT_EQ(accordion::tuningName(QStringLiteral("Notes.txt")), QString());
}

TEST(NoteTable, CommentLinesCountTowardTheirSection) {
  // A second comment line in the caption section pushes its last data line out: that line is
  // then read as the first line of the number section, a single line whose field is "G ".
  QStringList lines = shippedTable();
  lines.insert(1, QStringLiteral("### another comment"));
  const auto r = parseNoteTable(lines, NoteTable{});
  EXPECT_FALSE(r.table.has_value()) << "the pushed-out caption line is no note number";

  // With a single line of numbers there instead, the table still reads, one line shifted.
  lines[25] = QStringLiteral("00 91");
  lines.removeAt(26);  // keep 51 lines of sections
  const auto shifted = parseNoteTable(lines, NoteTable{});
  ASSERT_TRUE(shifted.table) << shifted.problem.toStdString();
  EXPECT_EQ(shifted.table->names[67], QString()) << "the last caption line was not read as one";
  EXPECT_EQ(shifted.table->notes[0], QStringLiteral("91"));
}
