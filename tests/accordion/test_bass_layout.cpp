#include <gtest/gtest.h>

#include "accordion/BassLayout.h"
#include "text/TextFile.h"

using namespace zondrel;
using accordion::BassKind;
using accordion::BassLayout;

namespace {

QStringList namesOf(const BassLayout& layout, bool push) {
  QStringList names;
  for (const accordion::BassButton& b : layout.buttons) {
    const accordion::BassFunction& f = b.function(push);
    names << f.name() + (f.kind == BassKind::Chord ? QStringLiteral(" chord") : QString());
  }
  return names;
}

}  // namespace

// G-C-F's twelve Alpine basses, written out by hand from the players' tables.
TEST(BassLayout, TheAlpineLayoutIsThePlayersTable) {
  const BassLayout l = accordion::alpineLayout();
  ASSERT_EQ(l.count(), 12);
  EXPECT_EQ(namesOf(l, true).join(u','),
            QStringLiteral("G chord,G,C chord,C,F chord,F,D chord,D,E chord,E,A chord,A"));
  EXPECT_EQ(namesOf(l, false).join(u','),
            QStringLiteral("D chord,D,G chord,G,C chord,C,A chord,A,F chord,F,Bb chord,Bb"));
  QStringList letters;
  for (const auto& b : l.buttons) letters << b.letter;
  EXPECT_EQ(letters.join(QString()), QStringLiteral("aAbBcCgGdDeE"));

  // A bass sounds in the second octave, doubled an octave up; a chord as a close triad above.
  EXPECT_EQ(l.buttons.at(1).push.midiNotes(), (std::vector<int>{43, 55}));
  EXPECT_EQ(l.buttons.at(0).push.midiNotes(), (std::vector<int>{55, 59, 62}));
  EXPECT_EQ(l.buttons.at(11).pull.midiNotes(), (std::vector<int>{46, 58}));

  // E exists only on push, Bb only on pull; the bass of G on both.
  EXPECT_EQ(l.buttonFor(BassKind::Bass, 4, true), 10);
  EXPECT_EQ(l.buttonFor(BassKind::Bass, 4, false), std::nullopt);
  EXPECT_EQ(l.buttonFor(BassKind::Chord, 10, false), 11);
  EXPECT_EQ(l.buttonFor(BassKind::Chord, 10, true), std::nullopt);
  EXPECT_EQ(l.buttonFor(BassKind::Bass, 7, true), 2);
  EXPECT_EQ(l.buttonFor(BassKind::Bass, 7, false), 4);
}

TEST(BassLayout, TheAlternativesKeepTheirMinorChordsAndVoicings) {
  const BassLayout slo = accordion::slovenianLayout();
  ASSERT_EQ(slo.count(), 11);
  EXPECT_EQ(namesOf(slo, false).join(u','),
            QStringLiteral("D chord,D,G chord,G,C chord,C,B,Am chord,A,Bb chord,Bb"));
  // The source's voicing B-D-G: B3, then D and G above it.
  EXPECT_EQ(slo.buttons.at(0).push.midiNotes(), (std::vector<int>{59, 62, 67}));

  const BassLayout tex = accordion::texMexLayout();
  ASSERT_EQ(tex.count(), 12);
  EXPECT_EQ(namesOf(tex, false).mid(6).join(u','),
            QStringLiteral("Am chord,A,Dm chord,D,Bb chord,Bb"));
  EXPECT_EQ(tex.buttons.at(6).pull.midiNotes(), (std::vector<int>{57, 60, 64}));
}

// Every shipped file reads back as the built-in layout moved to the file's tuning.
TEST(BassLayout, EveryShippedFileIsItsLayoutMovedToItsTuning) {
  const struct {
    const char* tuning;
    int semitones;
  } tunings[] = {{"G-C-F", 0}, {"A-D-G", 2}, {"C-F-Bb", 5}, {"F-Bb-Eb", -2}, {"Bb-Eb-Ab", 3}};
  for (const auto& t : tunings) {
    for (const BassLayout& layout :
         {accordion::alpineLayout(), accordion::slovenianLayout(), accordion::texMexLayout()}) {
      const QString tuning = QString::fromLatin1(t.tuning);
      const QString file = accordion::bassLayoutFileName(tuning, layout.name);
      SCOPED_TRACE(file.toStdString());
      const auto lines =
          text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Notes/") + file);
      ASSERT_TRUE(lines);
      const accordion::BassLayoutResult r = accordion::parseBassLayout(*lines);
      ASSERT_TRUE(r.layout) << r.problem.toStdString();
      EXPECT_EQ(*r.layout, accordion::transposed(layout, t.semitones, tuning));
    }
  }
  // C-F-Bb's first push chord is C major over E.
  const BassLayout moved =
      accordion::transposed(accordion::slovenianLayout(), 5, QStringLiteral("C-F-Bb"));
  EXPECT_EQ(moved.buttons.at(0).push.midiNotes(), (std::vector<int>{52, 55, 60}));
}

TEST(BassLayout, ABadFileIsRefusedWithItsLine) {
  const struct {
    const char* line;
    const char* problem;
  } cases[] = {
      {"middle a G:maj D:maj", "line 2: the row is \"middle\""},
      {"outer a H:maj D:maj", "line 2: \"H\" is not a note name"},
      {"outer a G:dim D:maj", "line 2: \"G:dim\" is not a chord"},
      {"outer a G:maj:B-X-G D", "line 2: \"X\" in \"G:maj:B-X-G\" is not a note name"},
      {"outer a G:maj", "line 2: a button needs row, letter, push and pull"},
      {"outer abcd G D", "line 2: the letter \"abcd\" is too long"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto r = accordion::parseBassLayout(
        {QStringLiteral("LAYOUT: Mine"), QString::fromLatin1(c.line), QStringLiteral("x")});
    EXPECT_FALSE(r.layout);
    EXPECT_TRUE(r.problem.startsWith(QString::fromLatin1(c.problem))) << r.problem.toStdString();
  }
  EXPECT_EQ(accordion::parseBassLayout({QStringLiteral("; nothing")}).problem,
            QStringLiteral("it names no button"));
  QStringList tooMany{QStringLiteral("LAYOUT: Big")};
  for (int i = 0; i <= accordion::kMaxBassButtons; ++i) tooMany << QStringLiteral("outer A G D");
  EXPECT_FALSE(accordion::parseBassLayout(tooMany).layout);
}
