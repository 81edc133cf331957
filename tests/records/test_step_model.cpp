#include <gtest/gtest.h>

#include <QStringList>

#include "records/StepModel.h"

using namespace zondrel;
using records::Change;
using records::EditResult;
using records::PressResult;
using records::StepModel;
using records::StoreMode;

namespace {

class StepModelTest : public ::testing::Test {
 public:
  void SetUp() override { model.beginVisit(); }
  QString name(int button) const { return QStringLiteral("N%1").arg(button % 10); }
  EditResult store(int button) {
    model.press(button, name(button));
    return model.store();
  }
  QStringList buttonColumn() const {
    QStringList out;
    for (const auto& r : model.rows()) out << r.step.columns.buttons;
    return out;
  }
  StepModel model;
};

}  // namespace

TEST_F(StepModelTest, StoresAppendReplaceAndInsertOnlyAtTheUsersPick) {
  struct Action {
    const char* what;
    std::function<EditResult(StepModelTest&)> act;
    EditResult result;
    QStringList column;
    StoreMode modeAfter;
  };
  auto click = [](int row) {
    return [row](StepModelTest& t) {
      t.model.userClick(row);
      return EditResult::Nothing;
    };
  };
  auto storeOf = [](int b) { return [b](StepModelTest& t) { return t.store(b); }; };
  const std::vector<Action> actions = {
      {"append", storeOf(1), EditResult::Appended, {"01/"}, StoreMode::Append},
      {"append", storeOf(2), EditResult::Appended, {"01/", "02/"}, StoreMode::Append},
      {"append", storeOf(3), EditResult::Appended, {"01/", "02/", "03/"}, StoreMode::Append},
      {"a click picks", click(1), EditResult::Nothing, {"01/", "02/", "03/"}, StoreMode::Replace},
      {"replace", storeOf(9), EditResult::Replaced, {"01/", "09/", "03/"}, StoreMode::Append},
      {"a click after a store picks",
       click(2),
       EditResult::Nothing,
       {"01/", "09/", "03/"},
       StoreMode::Replace},
      {"the next click drops it",
       click(2),
       EditResult::Nothing,
       {"01/", "09/", "03/"},
       StoreMode::Append},
      {"the one after picks again",
       click(2),
       EditResult::Nothing,
       {"01/", "09/", "03/"},
       StoreMode::Replace},
      {"RepIns: insert",
       [](StepModelTest& t) {
         t.model.toggleReplace();
         return EditResult::Nothing;
       },
       EditResult::Nothing,
       {"01/", "09/", "03/"},
       StoreMode::Insert},
      {"insert before the pick",
       storeOf(10),
       EditResult::Inserted,
       {"01/", "09/", "10/", "03/"},
       StoreMode::Append},
      {"nothing picked: append",
       storeOf(11),
       EditResult::Appended,
       {"01/", "09/", "10/", "03/", "11/"},
       StoreMode::Append},
      {"the program follows a row: still append",
       [](StepModelTest& t) {
         t.model.follow(1);
         return t.store(4);
       },
       EditResult::Appended,
       {"01/", "09/", "10/", "03/", "11/", "04/"},
       StoreMode::Append},
      {"the first row picked twice stays picked",
       [](StepModelTest& t) {
         t.model.userClick(0);
         t.model.userClick(0);
         return EditResult::Nothing;
       },
       EditResult::Nothing,
       {"01/", "09/", "10/", "03/", "11/", "04/"},
       StoreMode::Replace},
      {"delete the pick",
       [](StepModelTest& t) { return t.model.removePicked(); },
       EditResult::Removed,
       {"09/", "10/", "03/", "11/", "04/"},
       StoreMode::Append},
      {"after a delete the store appends",
       storeOf(5),
       EditResult::Appended,
       {"09/", "10/", "03/", "11/", "04/", "05/"},
       StoreMode::Append},
      {"a followed row is never deleted",
       [](StepModelTest& t) {
         t.model.follow(0);
         return t.model.removePicked();
       },
       EditResult::Nothing,
       {"09/", "10/", "03/", "11/", "04/", "05/"},
       StoreMode::Append},
  };
  for (const Action& a : actions) {
    EXPECT_EQ(a.act(*this), a.result) << a.what;
    EXPECT_EQ(buttonColumn(), a.column) << a.what;
    EXPECT_EQ(model.storeMode(), a.modeAfter) << a.what;
  }
  EXPECT_EQ(model.selectedRow(), -1);
}

TEST_F(StepModelTest, PressingBuildsTheStepAndAFifthOrRepeatedButtonClearsIt) {
  EXPECT_EQ(model.press(1, QStringLiteral("F ")), PressResult::Added);
  EXPECT_EQ(model.press(34, QStringLiteral("Bb")), PressResult::Added);
  EXPECT_EQ(model.pending().display, QStringLiteral("F  Bb "));
  EXPECT_EQ(model.pending().notes, QStringLiteral("F /Bb/"));
  EXPECT_EQ(model.pending().buttons, QStringLiteral("01/34/"));
  EXPECT_EQ(model.press(1, QStringLiteral("F ")), PressResult::Cleared);
  EXPECT_EQ(model.pending(), records::PendingStep{});

  for (int b : {2, 3, 4, 5}) EXPECT_EQ(model.press(b, name(b)), PressResult::Added);
  EXPECT_EQ(model.press(6, name(6)), PressResult::Cleared);
  EXPECT_TRUE(model.pending().display.isEmpty());

  model.press(3, QStringLiteral("A "));
  model.press(40, QStringLiteral("C "));
  ASSERT_EQ(model.store(), EditResult::Appended);
  const records::Step& step = model.row(0).step;
  EXPECT_EQ(model.row(0).display, QStringLiteral("A  C  "));
  EXPECT_EQ(step.kind, records::StepKind::Chord);
  EXPECT_EQ(step.voices[0], 3);
  EXPECT_EQ(step.voices[1], 40);
  EXPECT_FALSE(step.voices[2].has_value());
}

TEST_F(StepModelTest, WholeStepsFillEveryColumn) {
  model.storeWhole(records::Step::pauseRing());
  model.storeWhole(records::Step::pauseMute());
  model.storeWhole(records::Step::instrumentChange(22, QStringLiteral("Accordion")));
  ASSERT_EQ(model.count(), 3);
  EXPECT_EQ(model.row(0).display, QStringLiteral("-BREAK PLAY-"));
  EXPECT_EQ(model.row(1).step.columns.notes, QStringLiteral("-BREAK MUTE-"));
  EXPECT_EQ(model.row(1).step.kind, records::StepKind::PauseMute);
  EXPECT_EQ(model.row(2).step.columns.buttons, QStringLiteral("* 22Accordion"));
  EXPECT_EQ(model.row(2).step.columns.notes, QStringLiteral("* 22Accordion"));
  EXPECT_EQ(model.row(2).step.instrument, 22);
}

TEST_F(StepModelTest, TheStoreLimitIsTheHundredAndNinetyEighthRequest) {
  for (int i = 0; i < 197; ++i) EXPECT_EQ(model.store(), EditResult::Empty);
  EXPECT_EQ(store(5), EditResult::Appended);
  EXPECT_EQ(store(6), EditResult::Limit);
  EXPECT_EQ(model.count(), 1);
  EXPECT_EQ(model.pending().buttons, QStringLiteral("06/")) << "the step stays";
  model.beginVisit();
  EXPECT_TRUE(model.pending().buttons.isEmpty());
  EXPECT_EQ(model.store(), EditResult::Empty) << "a new visit counts from 0";
}

TEST_F(StepModelTest, OnlyAStoreAtAPickIsLimitedByTheListLength) {
  for (int i = 0; i < 200; ++i) model.append(records::loadedRow({"01/", "F /"}));
  model.follow(3);
  EXPECT_EQ(store(2), EditResult::Appended);
  model.userClick(3);
  EXPECT_EQ(store(2), EditResult::Limit);
  EXPECT_EQ(model.count(), 201);
}

TEST_F(StepModelTest, RecordsConvertBothWaysAndTheSaveLimitIsFiveHundred) {
  records::Record record;
  record.steps = {{"05/12/30/", "E /F /C /"},
                  {"-BREAK PLAY-", "-BREAK PLAY-"},
                  {"* 1 Acoustic Grand Piano*", "* 1 Acoustic Grand Piano*"},
                  {"5 /", "G /"}};
  record.stepCount = 5;
  EXPECT_EQ(model.checkSave(), EditResult::Empty);
  model.load(record);
  EXPECT_EQ(model.row(0).display, QStringLiteral("E   F   C    "));
  EXPECT_EQ(model.row(1).display, QStringLiteral("-BREAK PLAY-"));
  EXPECT_EQ(model.row(2).step.instrument, 1);
  EXPECT_EQ(model.row(3).step.voices[0], 5);
  const auto columns = model.columns();
  ASSERT_EQ(columns.size(), record.steps.size());
  for (std::size_t i = 0; i < columns.size(); ++i) {
    EXPECT_EQ(columns[i].buttons, record.steps[i].buttons) << i;
    EXPECT_EQ(columns[i].notes, record.steps[i].notes) << i;
  }
  EXPECT_EQ(model.checkSave(), EditResult::Nothing);
  while (model.count() <= records::kMaxFileSteps) model.append(records::loadedRow({"01/", "F /"}));
  EXPECT_EQ(model.checkSave(), EditResult::Limit);
}

TEST(StepModelRows, ARecordedPushChordHoldsTheButtonsThatSounded) {
  std::array<QString, 68> captions;
  for (int b = 0; b < 68; ++b) captions[static_cast<std::size_t>(b)] = QStringLiteral("c%1").arg(b);
  const records::StepRow pull = records::recordedRow({0, 21}, captions);
  EXPECT_EQ(pull.step.columns.buttons, QStringLiteral("00/21/"));
  EXPECT_EQ(pull.step.columns.notes, QStringLiteral("c0/c21/"));
  EXPECT_EQ(pull.display, QStringLiteral("c0 c21 "));
  const records::StepRow push = records::recordedRow({35}, captions);
  EXPECT_EQ(push.step.columns.buttons, QStringLiteral("35/"));
  EXPECT_EQ(push.step.voices[0], 35);
  EXPECT_EQ(push.display, QStringLiteral("c35 "));
}

TEST_F(StepModelTest, ChangesAreAnnouncedAndTheTestStartFollowsThePick) {
  std::vector<Change> seen;
  model.setOnChange([&seen](Change c) { seen.push_back(c); });
  store(1);
  store(2);
  EXPECT_NE(std::find(seen.begin(), seen.end(), Change::Rows), seen.end());
  seen.clear();
  model.userClick(1);
  EXPECT_EQ(seen, std::vector<Change>{Change::Selection});
  EXPECT_EQ(model.testStart(), 1);
  model.userClick(1);  // dropped
  EXPECT_EQ(model.testStart(), 0);
}

TEST(StepModelRows, InstrumentNamesAreLookedUpOnlyForOneToOneHundredTwentyEight) {
  std::array<QString, 201> names;
  names[1] = QStringLiteral("Acoustic Grand Piano*");
  names[22] = QStringLiteral("Accordion");
  names[129] = QStringLiteral("never an instrument*");
  struct Case {
    int number;
    QString name;
    bool ringsOn;
  };
  for (const Case& c : {Case{1, names[1], true}, Case{22, names[22], false}, Case{0, {}, false},
                        Case{129, {}, false}, Case{-5, {}, false}, Case{9999, {}, false}}) {
    EXPECT_EQ(records::instrumentName(names, c.number), c.name) << c.number;
    EXPECT_EQ(records::ringsOn(names, c.number), c.ringsOn) << c.number;
  }
  // A short table is never read beyond its end.
  std::array<QString, 3> few{QString(), QStringLiteral("a*"), QStringLiteral("b")};
  EXPECT_EQ(records::instrumentName(few, 5), QString());
  // An instrument step read from a file keeps its number, whatever it is.
  EXPECT_EQ(records::Step::fromColumns({"* 999x", "* 999x"}).instrument, 999);
}
