#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "VoiceRig.h"
#include "core/EditorFlow.h"
#include "midi/MidiOut.h"
#include "midi/RecordingDevice.h"
#include "records/RecordFile.h"
#include "records/StepModel.h"

using namespace zondrel;
using records::EditResult;
using records::PressResult;
using records::StoreMode;
using Kind = midi::RecordingDevice::Kind;

namespace {

// The editor with nothing of the window: clicks and stores go to the flow, the listeners write
// down what the window would draw, a recording device keeps what reaches the MIDI output.
class EditorFlowTest : public testing::Test, protected test::VoiceRig {
 protected:
  EditorFlowTest() {
    for (int b = 0; b < 68; ++b) {
      noteNames[static_cast<std::size_t>(b)] =
          QStringLiteral("N%1").arg(b, 2, 10, QLatin1Char('0'));
    }
    instrumentNames[22] = QStringLiteral(" Accordion");
    flow = std::make_unique<core::EditorFlow>(
        steps, *out, core::EditorSettings{noteNames, instrumentNames, instrument});
    flow->onLimit([this] { told.push_back("limit"); });
    flow->onNothingToStore([this] { told.push_back("nothing"); });
    flow->onMarksCleared([this] { told.push_back("marks cleared"); });
    flow->onStoreTarget([this](StoreMode m) { targets.push_back(m); });
    steps.beginVisit();
    device->clear();
  }

  EditResult storeChord(std::initializer_list<int> buttons) {
    for (int b : buttons) flow->press(b);
    return flow->store();
  }

  // The step lines of the record file the list would be saved as.
  QStringList fileSteps() const {
    QStringList lines = records::recordFileLines(QStringLiteral("T.txt"), {}, steps.columns());
    return lines.mid(1, lines.size() - 3);
  }

  // Every store resets the output: it is closed and opened again.
  int outputResets() const {
    int n = 0;
    for (const auto& e : device->events) n += e.kind == Kind::Close ? 1 : 0;
    return n;
  }

  records::StepModel steps;
  std::array<QString, 71> noteNames{};
  std::array<QString, 201> instrumentNames{};
  int instrument = 22;
  std::unique_ptr<core::EditorFlow> flow;
  std::vector<std::string> told;
  std::vector<StoreMode> targets;
};

}  // namespace

TEST_F(EditorFlowTest, GathersAChordOfUpToFourButtonsAndStoresItAtTheEnd) {
  EXPECT_EQ(flow->press(1), PressResult::Added);
  EXPECT_EQ(flow->press(40), PressResult::Added);
  EXPECT_EQ(steps.pending().display, QStringLiteral("N01 N40 "));
  EXPECT_EQ(steps.pending().buttons, QStringLiteral("01/40/"));

  EXPECT_EQ(flow->store(), EditResult::Appended);
  EXPECT_EQ(fileSteps(), QStringList({"01/40/", "N01/N40/"}));
  EXPECT_EQ(steps.row(0).display, QStringLiteral("N01 N40 "));
  EXPECT_TRUE(steps.pending().display.isEmpty());
  EXPECT_EQ(told, std::vector<std::string>{"marks cleared"});
  EXPECT_EQ(targets, std::vector<StoreMode>{StoreMode::Append});
  EXPECT_EQ(outputResets(), 1);
  EXPECT_TRUE(device->words().empty());  // the editor sounds nothing by storing

  // A click on a button already in the chord, or a fifth button, empties it.
  flow->press(2);
  EXPECT_EQ(flow->press(2), PressResult::Cleared);
  EXPECT_TRUE(steps.pending().display.isEmpty());
  for (int b : {2, 3, 4, 5}) EXPECT_EQ(flow->press(b), PressResult::Added);
  EXPECT_EQ(flow->press(6), PressResult::Cleared);
  EXPECT_TRUE(steps.pending().marked.empty());
}

TEST_F(EditorFlowTest, NothingToStoreIsToldAndStoresNothing) {
  EXPECT_EQ(flow->store(), EditResult::Empty);
  EXPECT_EQ(told, std::vector<std::string>{"nothing"});
  EXPECT_EQ(steps.count(), 0);
  EXPECT_EQ(outputResets(), 1);
}

TEST_F(EditorFlowTest, ReplacesInsertsBeforeAndDeletesThePickedRow) {
  storeChord({1});
  storeChord({2, 36});
  storeChord({3});
  ASSERT_EQ(fileSteps(), QStringList({"01/", "N01/", "02/36/", "N02/N36/", "03/", "N03/"}));

  struct Case {
    const char* what;
    std::function<EditResult()> act;
    EditResult result;
    QStringList file;
    StoreMode target;
  };
  auto pick = [this](int row) {
    return [this, row] {
      EXPECT_TRUE(flow->clickRow(row));
      return EditResult::Nothing;
    };
  };
  const std::vector<Case> cases = {
      {"a click picks a row: the next store replaces it",
       pick(1),
       EditResult::Nothing,
       {"01/", "N01/", "02/36/", "N02/N36/", "03/", "N03/"},
       StoreMode::Replace},
      {"replace",
       [this] { return storeChord({9}); },
       EditResult::Replaced,
       {"01/", "N01/", "09/", "N09/", "03/", "N03/"},
       StoreMode::Append},
      {"pick the last row",
       pick(2),
       EditResult::Nothing,
       {"01/", "N01/", "09/", "N09/", "03/", "N03/"},
       StoreMode::Replace},
      {"switch to insert",
       [this] {
         flow->toggleReplace();
         return EditResult::Nothing;
       },
       EditResult::Nothing,
       {"01/", "N01/", "09/", "N09/", "03/", "N03/"},
       StoreMode::Insert},
      {"insert before it",
       [this] {
         return storeChord({4, 41});
       },
       EditResult::Inserted,
       {"01/", "N01/", "09/", "N09/", "04/41/", "N04/N41/", "03/", "N03/"},
       StoreMode::Append},
      {"pick the first row",
       pick(0),
       EditResult::Nothing,
       {"01/", "N01/", "09/", "N09/", "04/41/", "N04/N41/", "03/", "N03/"},
       StoreMode::Replace},
      {"delete it",
       [this] { return flow->removePicked(); },
       EditResult::Removed,
       {"09/", "N09/", "04/41/", "N04/N41/", "03/", "N03/"},
       StoreMode::Append},
      {"delete without a pick removes nothing",
       [this] { return flow->removePicked(); },
       EditResult::Nothing,
       {"09/", "N09/", "04/41/", "N04/N41/", "03/", "N03/"},
       StoreMode::Append},
  };
  for (const Case& c : cases) {
    targets.clear();
    EXPECT_EQ(c.act(), c.result) << c.what;
    EXPECT_EQ(fileSteps(), c.file) << c.what;
    ASSERT_FALSE(targets.empty()) << c.what;
    EXPECT_EQ(targets.back(), c.target) << c.what;
  }
}

TEST_F(EditorFlowTest, PausesAndInstrumentStepsAreStoredWhole) {
  storeChord({1});
  EXPECT_EQ(flow->storePause(true), EditResult::Appended);
  EXPECT_EQ(flow->storePause(false), EditResult::Appended);
  instrument = 22;
  EXPECT_EQ(flow->storeInstrument(), EditResult::Appended);
  EXPECT_EQ(fileSteps(),
            QStringList({"01/", "N01/", "-BREAK PLAY-", "-BREAK MUTE-", "* 22 Accordion"}));
  EXPECT_EQ(steps.row(1).display, QStringLiteral("-BREAK PLAY-"));

  // A pause goes onto a picked row as a chord would.
  flow->clickRow(0);
  EXPECT_EQ(flow->storePause(false), EditResult::Replaced);
  EXPECT_EQ(fileSteps(),
            QStringList({"-BREAK MUTE-", "-BREAK PLAY-", "-BREAK MUTE-", "* 22 Accordion"}));
  EXPECT_EQ(targets.back(), StoreMode::Append);
  EXPECT_EQ(outputResets(), 5);
}

TEST_F(EditorFlowTest, StoresPastTheVisitsLimitAreRefusedAndTold) {
  steps.setStoreRequestsForTesting(records::kMaxStoreRequests - 1);
  EXPECT_EQ(storeChord({1}), EditResult::Appended);
  told.clear();
  EXPECT_EQ(storeChord({2}), EditResult::Limit);
  EXPECT_EQ(flow->storePause(true), EditResult::Limit);
  EXPECT_EQ(told, (std::vector<std::string>{"limit", "limit"}));
  EXPECT_EQ(fileSteps(), QStringList({"01/", "N01/"}));

  // A new visit may store again.
  steps.beginVisit();
  told.clear();
  EXPECT_EQ(storeChord({2}), EditResult::Appended);
  EXPECT_EQ(told, std::vector<std::string>{"marks cleared"});
}

TEST_F(EditorFlowTest, ALongListTakesNoStoreOntoAPickedRow) {
  // One visit stores at most 198 steps: the list is built over two.
  for (int i = 0; i < records::kMaxRebuildRows + 1; ++i) {
    if (i % 100 == 0) steps.beginVisit();
    storeChord({i % 68});
  }
  flow->clickRow(3);
  told.clear();
  EXPECT_EQ(storeChord({7}), EditResult::Limit);
  EXPECT_EQ(told, std::vector<std::string>{"limit"});
  EXPECT_EQ(steps.count(), records::kMaxRebuildRows + 1);
  EXPECT_EQ(steps.row(3).step.columns.buttons, QStringLiteral("03/"));
}
