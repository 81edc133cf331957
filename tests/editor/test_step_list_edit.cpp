#include <gtest/gtest.h>

#include "editor/StepListEdit.h"

using namespace zondrel::editor;

namespace {
std::vector<StepRow> rows(const QString& letters) {
  std::vector<StepRow> out;
  for (const QChar c : letters)
    out.push_back({c == u'_' ? QString() : QString(c), {QString(c) + u'b', QString(c) + u'n'}});
  return out;
}
QString letters(const std::vector<StepRow>& r) {
  QString out;
  for (const StepRow& row : r) {
    out += row.display;
    EXPECT_EQ(row.step.buttons, row.display + u'b') << "columns must travel with their row";
    EXPECT_EQ(row.step.notes, row.display + u'n');
  }
  return out;
}
}  // namespace

TEST(StoreAtRow, ReplaceAndInsertAtFirstMiddleAndLast) {
  const StepRow x{QStringLiteral("X"), {QStringLiteral("Xb"), QStringLiteral("Xn")}};
  const struct {
    int selected;
    bool replace;
    const char* expected;
  } cases[] = {{0, true, "XBC"},   {1, true, "AXC"},   {2, true, "ABX"},
               {0, false, "XABC"}, {1, false, "AXBC"}, {2, false, "ABXC"}};
  for (const auto& c : cases) {
    EXPECT_EQ(letters(storeAtRow(rows(QStringLiteral("ABC")), c.selected, x, c.replace)),
              QString::fromLatin1(c.expected))
        << c.selected << (c.replace ? " replace" : " insert");
  }
}

TEST(StoreAtRow, RowsWithAnEmptyDisplayAreDropped) {
  const StepRow x{QStringLiteral("X"), {QStringLiteral("Xb"), QStringLiteral("Xn")}};
  EXPECT_EQ(letters(storeAtRow(rows(QStringLiteral("A_C")), 2, x, false)), QStringLiteral("AXC"));
}
