#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "accordion/RowNotation.h"
#include "records/Tablature.h"

using namespace zondrel;
using records::Step;
using records::TabMarkKind;
using records::TabStyle;

namespace {

// A pull chord, a push chord, a ringing pause, a mute pause and an instrument step.
std::vector<Step> smallRecord() {
  return {Step::fromColumns({QStringLiteral("10/13/"), QStringLiteral("D /F /")}),
          Step::fromColumns({QStringLiteral("44/47/50/"), QStringLiteral("C /E /G /")}),
          Step::pauseRing(), Step::pauseMute(),
          Step::instrumentChange(22, QStringLiteral("Accordion"))};
}

records::TabCaptions rowCaptions() {
  return accordion::rowNumberCaptions(*accordion::splitRowNames(QStringLiteral("G-C-F")));
}

std::vector<records::TabMark> marksOf(const records::TablatureLayout& l, TabMarkKind kind) {
  std::vector<records::TabMark> out;
  for (const auto& m : l.marks)
    if (m.kind == kind) out.push_back(m);
  return out;
}

QStringList noteTexts(const records::TablatureLayout& l) {
  QStringList out;
  for (const auto& n : l.notes) out << n.text;
  return out;
}

}  // namespace

TEST(Tablature, AlpineLaysOutChordsPausesAndThePushBar) {
  const auto steps = smallRecord();
  const auto l = records::layoutTablature(steps, rowCaptions(), TabStyle::Alpine, 600);

  ASSERT_EQ(l.columns.size(), 5u);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lanes, 3);
  for (std::size_t c = 1; c < l.columns.size(); ++c) {
    EXPECT_EQ(l.columns[c].step, static_cast<int>(c));
    EXPECT_GT(l.columns[c].x, l.columns[c - 1].x);
  }
  EXPECT_EQ(noteTexts(l), (QStringList{"C4", "C5", "C4", "C5", "C6"}));
  // A chord's voices share the column's centre, one lane under the other; each voice keeps its
  // lane from chord to chord.
  EXPECT_EQ(l.notes[0].x, l.notes[1].x);
  EXPECT_LT(l.notes[0].y, l.notes[1].y);
  EXPECT_EQ(l.notes[0].y, l.notes[2].y);
  EXPECT_FALSE(l.notes[0].push);
  EXPECT_TRUE(l.notes[2].push);

  // The bar runs under the push chord and the pause that lets it ring on, and nowhere else.
  const auto bars = marksOf(l, TabMarkKind::PushBar);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_GT(bars[0].x1, l.columns[0].x + l.columns[0].width);
  EXPECT_LT(bars[0].x1, l.columns[1].x + l.columns[1].width / 2);
  EXPECT_GT(bars[0].x2, l.columns[2].x + l.columns[2].width / 2);
  EXPECT_LT(bars[0].x2, l.columns[3].x);
  EXPECT_GT(bars[0].y, l.notes[4].y);

  const auto rings = marksOf(l, TabMarkKind::Ring);
  ASSERT_EQ(rings.size(), 3u);
  for (int v = 0; v < 3; ++v) {
    EXPECT_EQ(rings[v].column, 2);
    EXPECT_EQ(rings[v].y, l.notes[2 + v].y);
    EXPECT_EQ(rings[v].x1, l.columns[2].x);
  }
  const auto rests = marksOf(l, TabMarkKind::Rest);
  ASSERT_EQ(rests.size(), 1u);
  EXPECT_EQ(rests[0].column, 3);
  const auto labels = marksOf(l, TabMarkKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].column, 4);
  EXPECT_EQ(labels[0].text, QStringLiteral("22 Accordion"));
  EXPECT_LT(labels[0].y, l.notes[0].y);
}

TEST(Tablature, FrenchWritesPushAboveTheRuleAndPullBelow) {
  const auto steps = smallRecord();
  const auto l = records::layoutTablature(steps, rowCaptions(), TabStyle::French, 600);
  const auto rules = marksOf(l, TabMarkKind::Rule);
  ASSERT_EQ(rules.size(), 1u);
  for (const auto& n : l.notes) {
    if (n.push) {
      EXPECT_LT(n.y, rules[0].y) << n.text.toStdString();
    } else {
      EXPECT_GT(n.y, rules[0].y) << n.text.toStdString();
    }
  }
  EXPECT_TRUE(marksOf(l, TabMarkKind::PushBar).empty());
  EXPECT_EQ(marksOf(l, TabMarkKind::HeadPush).size(), 1u);
  EXPECT_LT(marksOf(l, TabMarkKind::HeadPush)[0].y, rules[0].y);
  EXPECT_GT(marksOf(l, TabMarkKind::HeadPull)[0].y, rules[0].y);
  // The ringing notes go on above the rule, where the push chord stands.
  for (const auto& r : marksOf(l, TabMarkKind::Ring)) EXPECT_LT(r.y, rules[0].y);
  EXPECT_EQ(marksOf(l, TabMarkKind::Rest)[0].y, rules[0].y);
}

TEST(Tablature, LinesWrapAtTheWidthAndClicksFindTheirColumn) {
  auto steps = smallRecord();
  steps.insert(steps.begin() + 2, steps[1]);  // two push chords, then the ringing pause
  const double width = records::tab::kHeadWidth + 2.5 * records::tab::kColumnWidth;
  const auto l = records::layoutTablature(steps, rowCaptions(), TabStyle::Alpine, width);

  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[1].firstColumn, 2);
  EXPECT_EQ(l.lines[2].columnCount, 2);
  EXPECT_GT(l.lines[1].top, l.lines[0].top + l.lines[0].height);
  EXPECT_EQ(l.columns[2].x, l.columns[0].x);
  EXPECT_EQ(l.columns[3].line, 1);
  EXPECT_GE(l.height, l.lines[2].top + l.lines[2].height);

  // The push run goes over a line end: one bar on each line.
  const auto bars = marksOf(l, TabMarkKind::PushBar);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].line, 0);
  EXPECT_EQ(bars[1].line, 1);

  for (const auto& col : l.columns) {
    const auto& line = l.lines[static_cast<std::size_t>(col.line)];
    EXPECT_EQ(l.columnAt(col.x + 1, line.top + line.height / 2), col.step);
  }
  EXPECT_EQ(l.columnAt(1, l.lines[0].top + 5), -1);
  EXPECT_EQ(l.columnAt(l.columns[0].x + 1, l.lines[0].top + l.lines[0].height + 1), -1);
}

TEST(Tablature, NoteNamesComeFromTheRecordWhereNoCaptionIsGiven) {
  const auto steps = smallRecord();
  const auto l = records::layoutTablature(steps, records::TabCaptions{}, TabStyle::Alpine, 600);
  EXPECT_EQ(noteTexts(l), (QStringList{"D", "F", "C", "E", "G"}));
}

TEST(Tablature, PagesHoldSeveralLinesAndStartAnotherWhenFull) {
  std::vector<Step> steps(40, smallRecord()[1]);
  const double width = records::tab::kHeadWidth + 4 * records::tab::kColumnWidth;
  const auto l = records::layoutTablature(steps, rowCaptions(), TabStyle::Alpine, width);
  ASSERT_EQ(l.lines.size(), 10u);
  const double pitch = l.lines[1].top - l.lines[0].top;
  const auto pages = records::paginate(l, 2.5 * pitch, 4.5 * pitch);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(pages[1], (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(pages[2], (std::vector<int>{6, 7, 8, 9}));
}
