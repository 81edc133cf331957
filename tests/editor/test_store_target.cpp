#include <gtest/gtest.h>

#include "records/StepModel.h"

using namespace zondrel::records;

namespace {

StepModel withRows(const QString& letters) {
  StepModel m;
  for (const QChar c : letters) {
    m.append({c == u'_' ? QString() : QString(c),
              Step::fromColumns({QString(c) + u'b', QString(c) + u'n'})});
  }
  return m;
}

// Applies actions written as letters to a list of three rows: p<digit> picks that row, n picks
// none, s switches replace/insert, c clears the pick.
StepModel after(const char* actions) {
  StepModel m = withRows(QStringLiteral("ABC"));
  for (const char* a = actions; *a; ++a) {
    if (*a == 'p') {
      m.pick(*++a - '0');
    } else if (*a == 'n') {
      m.pick(-1);
    } else if (*a == 's') {
      m.toggleReplace();
    } else if (*a == 'c') {
      m.clearSelection();
    }
  }
  return m;
}

QString storeX(StepModel& m) {
  m.setPending({QStringLiteral("X"), QStringLiteral("Xn"), QStringLiteral("Xb"), {}});
  m.store();
  QString out;
  for (const StepRow& row : m.rows()) out += row.display;
  return out;
}

}  // namespace

TEST(StoreTarget, OnlyAPickedRowLeavesAppend) {
  const struct {
    const char* actions;
    StoreMode mode;
    int row;
  } cases[] = {
      {"", StoreMode::Append, -1},      {"s", StoreMode::Append, -1},
      {"p1", StoreMode::Replace, 1},    {"p0", StoreMode::Replace, 0},
      {"p1s", StoreMode::Insert, 1},    {"p1ss", StoreMode::Replace, 1},
      {"p1sp2", StoreMode::Replace, 2}, {"p1n", StoreMode::Append, -1},
      {"p1sc", StoreMode::Append, -1},  {"p2cs", StoreMode::Append, -1},
  };
  for (const auto& c : cases) {
    const StepModel m = after(c.actions);
    EXPECT_EQ(m.storeMode(), c.mode) << c.actions;
    EXPECT_EQ(m.selectedRow(), c.row) << c.actions;
  }
}

TEST(StoreTarget, StoresWhereTheModeSays) {
  const struct {
    const char* actions;
    const char* expected;
  } cases[] = {
      {"", "ABCX"},    {"p0", "XBC"},  {"p2", "ABX"},   {"p1s", "AXBC"},
      {"p0s", "XABC"}, {"p5", "ABCX"}, {"p5s", "ABCX"}, {"p1c", "ABCX"},
  };
  for (const auto& c : cases) {
    StepModel m = after(c.actions);
    EXPECT_EQ(storeX(m), QString::fromLatin1(c.expected)) << c.actions;
  }
}

TEST(StoreAtRow, ReplaceAndInsertAtFirstMiddleAndLast) {
  const struct {
    int selected;
    bool replace;
    const char* expected;
  } cases[] = {{0, true, "XBC"},   {1, true, "AXC"},   {2, true, "ABX"},
               {0, false, "XABC"}, {1, false, "AXBC"}, {2, false, "ABXC"}};
  for (const auto& c : cases) {
    StepModel m = withRows(QStringLiteral("ABC"));
    m.pick(c.selected);
    if (!c.replace) m.toggleReplace();
    EXPECT_EQ(storeX(m), QString::fromLatin1(c.expected))
        << c.selected << (c.replace ? " replace" : " insert");
    for (const StepRow& row : m.rows()) {
      EXPECT_EQ(row.step.columns.buttons, row.display + u'b') << "columns travel with their row";
      EXPECT_EQ(row.step.columns.notes, row.display + u'n');
    }
  }
}

TEST(StoreAtRow, RowsWithAnEmptyDisplayAreDropped) {
  StepModel m = withRows(QStringLiteral("A_C"));
  m.pick(2);
  m.toggleReplace();
  EXPECT_EQ(storeX(m), QStringLiteral("AXC"));
}
