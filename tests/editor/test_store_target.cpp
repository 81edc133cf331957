#include <gtest/gtest.h>

#include "editor/StoreTarget.h"

using namespace zondrel::editor;

namespace {

// Applies actions written as letters: p<digit> picks that row, n picks none, s switches
// replace/insert, c clears.
StoreTarget after(const char* actions) {
  StoreTarget t;
  for (const char* a = actions; *a; ++a) {
    if (*a == 'p') {
      t.pick(*++a - '0');
    } else if (*a == 'n') {
      t.pick(-1);
    } else if (*a == 's') {
      t.switchReplaceInsert();
    } else if (*a == 'c') {
      t.clear();
    }
  }
  return t;
}

std::vector<StepRow> rows(const QString& letters) {
  std::vector<StepRow> out;
  for (const QChar c : letters) out.push_back({QString(c), {QString(c) + u'b', QString(c) + u'n'}});
  return out;
}

QString letters(const std::vector<StepRow>& r) {
  QString out;
  for (const StepRow& row : r) out += row.display;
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
    const StoreTarget t = after(c.actions);
    EXPECT_EQ(t.mode(), c.mode) << c.actions;
    EXPECT_EQ(t.row(), c.row) << c.actions;
  }
}

TEST(StoreTarget, StoresWhereTheModeSays) {
  const StepRow x{QStringLiteral("X"), {QStringLiteral("Xb"), QStringLiteral("Xn")}};
  const struct {
    const char* actions;
    const char* expected;
  } cases[] = {
      {"", "ABCX"},    {"p0", "XBC"},  {"p2", "ABX"},   {"p1s", "AXBC"},
      {"p0s", "XABC"}, {"p5", "ABCX"}, {"p5s", "ABCX"}, {"p1c", "ABCX"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(letters(after(c.actions).store(rows(QStringLiteral("ABC")), x)),
              QString::fromLatin1(c.expected))
        << c.actions;
  }
}
