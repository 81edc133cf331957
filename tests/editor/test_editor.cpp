#include <QFile>
#include <QTest>

#include "FormFixture.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorPresenter.h"
#include "records/StepModel.h"
#include "text/TextFile.h"

using namespace zondrel;

namespace {

class Editor : public test::FormFixture {
 protected:
  app::Form1& startEditor() {
    start();
    click("Record");
    return *form;
  }
  void click(const char* name) { test::named<app::CommandButton>(*form, name)->click(); }
  void clickKey(int i) { QTest::mouseClick(form->Keys(i), Qt::LeftButton); }
  // Builds and stores a one-voice chord of button i.
  void store(int i) {
    clickKey(i);
    click("NextRecord");
  }
  QStringList buttonColumn() const {
    QStringList out;
    for (int i = 0; i < form->steps().count(); ++i)
      out << form->steps().row(i).step.columns.buttons;
    return out;
  }
  void clickRow(int row) {
    app::ListBox* list = form->ui().EditBox;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
  }
  app::ListBox* editBox() const { return form->ui().EditBox; }
  QString caption(const char* name) const {
    return test::named<app::Label>(*form, name)->caption();
  }
  // The caption over the store button says append, and nothing stays selected.
  void expectAppendShown(const char* when) const {
    EXPECT_EQ(caption("Label11"), form->state().acceptChordCaption) << when;
    EXPECT_EQ(form->steps().storeMode(), records::StoreMode::Append) << when;
    EXPECT_EQ(editBox()->listIndex(), -1) << when;
    EXPECT_TRUE(form->ui().KillNote->isHidden()) << when;
  }
  void testTick() {
    QMetaObject::invokeMethod(form->ui().TestRun, "timeout", Qt::DirectConnection);
  }
};

}  // namespace

// The chord test is a mode inside the editor: clicks on the buttons go on building the step,
// and stopping the test or leaving the editor ends it.
TEST_F(Editor, TheChordTestHoldsItsModeAndClicksStillBuildTheStep) {
  app::Form1& f = startEditor();
  store(1);
  click("TestAccords");
  EXPECT_EQ(f.mode(), core::ProgramMode::ChordTest);
  clickKey(5);
  EXPECT_EQ(caption("EditorTMP3"), QStringLiteral("05/"));
  click("TestAccords");
  EXPECT_EQ(f.mode(), core::ProgramMode::Editor);
  click("TestAccords");
  click("CancelRec");
  EXPECT_EQ(f.mode(), core::ProgramMode::FreePlay);
}

TEST_F(Editor, EnteringANewRecordShowsTheEditorScreen) {
  app::Form1& f = startEditor();
  EXPECT_EQ(f.mode(), core::ProgramMode::Editor);
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("EDIT"));
  EXPECT_EQ(f.ui().Comment->text(), QStringLiteral("Hier den Kommentar eingeben ..."));
  for (const char* shown :
       {"EditBox", "NextRecord", "EditBreak", "EditMute", "AddInstrument", "SaveName", "SaveRecord",
        "CancelRec", "TestAccords", "Check2", "OrvezFormat", "Shrink"}) {
    EXPECT_FALSE(test::named(f, shown)->isHidden()) << shown;
  }
  for (const char* hidden :
       {"RecordList", "PlayStop", "Record", "VRMode", "ReEd", "Picture1", "NoteList"}) {
    EXPECT_TRUE(test::named(f, hidden)->isHidden()) << hidden;
  }
  EXPECT_FALSE(f.ui().Tafel1->isHidden()) << "the shipped settings show the help";
}

TEST_F(Editor, TypingIntoTheCommentReplacesItsPrompt) {
  app::Form1& f = startEditor();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  for (const bool byMouse : {false, true}) {
    app::TextBox* comment = f.ui().Comment;
    comment->setPrompt(QStringLiteral("Hier den Kommentar eingeben ..."));
    f.ui().SaveName->setFocus();
    if (byMouse) {
      QTest::mouseClick(comment, Qt::LeftButton, {}, comment->rect().center());
    } else {
      comment->setFocus();
    }
    QTest::qWait(20);
    EXPECT_EQ(comment->selectedText(), comment->text()) << byMouse;
    QTest::keyClicks(comment, QStringLiteral("Walzer"));
    EXPECT_EQ(comment->text(), QStringLiteral("Walzer")) << byMouse;
  }
}

TEST_F(Editor, StoresAppendReplaceAndInsert) {
  app::Form1& f = startEditor();
  store(1);
  store(2);
  store(3);
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "02/", "03/"}));
  EXPECT_EQ(editBox()->listIndex(), -1) << "the list shows its end, nothing selected";

  clickRow(1);  // selects: replace
  ASSERT_EQ(editBox()->listIndex(), 1);
  EXPECT_FALSE(f.ui().KillNote->isHidden());
  EXPECT_EQ(f.steps().testStart(), 1);
  store(9);
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "09/", "03/"}));
  EXPECT_EQ(editBox()->listIndex(), -1);

  clickRow(2);  // after a store a click selects
  EXPECT_EQ(editBox()->listIndex(), 2);
  clickRow(2);  // the next click deselects a row other than the first
  EXPECT_EQ(editBox()->listIndex(), -1);
  EXPECT_TRUE(f.ui().KillNote->isHidden());
  clickRow(2);  // and the one after selects again
  ASSERT_EQ(editBox()->listIndex(), 2);
  click("RepIns");  // insert before the selected row
  EXPECT_EQ(f.steps().storeMode(), records::StoreMode::Insert);
  store(10);
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "09/", "10/", "03/"}));
  store(11);  // nothing selected any more: appends
  EXPECT_EQ(buttonColumn().last(), QStringLiteral("11/"));
  for (int i = 0; i < f.steps().count(); ++i) {
    EXPECT_EQ(f.ui().EditBox->row(i), f.steps().row(i).display);
    EXPECT_EQ(f.steps().row(i).step.columns.notes.size(), 3);
  }
}

TEST_F(Editor, KillNoteDeletesTheSelectedRowFromAllThreeLists) {
  app::Form1& f = startEditor();
  store(1);
  store(2);
  clickRow(0);
  click("KillNote");
  EXPECT_EQ(buttonColumn(), QStringList{"02/"});
  EXPECT_EQ(f.steps().count(), 1);
  EXPECT_EQ(f.ui().EditBox->rowCount(), 1);
}

TEST_F(Editor, PausesAndInstrumentStepsFillAllColumns) {
  app::Form1& f = startEditor();
  click("EditBreak");
  click("EditMute");
  click("AddInstrument");
  ASSERT_EQ(f.steps().count(), 3);
  EXPECT_EQ(f.steps().row(0).display, QStringLiteral("-BREAK PLAY-"));
  EXPECT_EQ(f.steps().row(1).step.columns.notes, QStringLiteral("-BREAK MUTE-"));
  EXPECT_EQ(f.steps().row(2).step.columns.buttons, QStringLiteral("* 22Accordion"));
  EXPECT_EQ(f.steps().row(2).step.columns.notes, QStringLiteral("* 22Accordion"));
  // A chord being built disables them.
  clickKey(4);
  EXPECT_FALSE(f.ui().EditBreak->isEnabled());
}

TEST_F(Editor, TheStoreLimitIsTheHundredAndNinetyEighthRequest) {
  app::Form1& f = startEditor();
  for (int i = 0; i < 197; ++i) click("NextRecord");  // empty requests count
  EXPECT_NE(f.ui().Infos->caption(), QStringLiteral("** LIMIT **"));
  store(5);  // the 198th request is carried out
  EXPECT_EQ(f.steps().count(), 1);
  clickKey(6);
  click("NextRecord");  // the 199th is refused
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("** LIMIT **"));
  EXPECT_EQ(f.ui().InfosCopy->caption(), QStringLiteral("** LIMIT **"));
  EXPECT_EQ(f.steps().count(), 1);
  EXPECT_EQ(f.ui().EditorTMP3->caption(), QStringLiteral("06/")) << "the step stays";
}

TEST_F(Editor, ReEdStartsANewRecordAndCancelLeaves) {
  app::Form1& f = startEditor();
  store(1);
  click("CancelRec");
  EXPECT_EQ(f.steps().count(), 0);
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("FREE PLAY"));
  EXPECT_TRUE(f.ui().EditBox->isHidden());
  EXPECT_EQ(f.frame().widthTwips(), 15165);
  EXPECT_NE(f.mode(), core::ProgramMode::Editor);
  // After leaving, clicks play again and build no hidden step.
  clickKey(3);
  EXPECT_TRUE(f.ui().EditorTMP->caption().isEmpty());

  f.steps().append({QStringLiteral("A "),
                    records::Step::fromColumns({QStringLiteral("00/"), QStringLiteral("A /")})});
  click("Record");
  EXPECT_FALSE(f.ui().ReEd->isHidden());
  click("ReEd");
  EXPECT_EQ(f.steps().count(), 0);
  EXPECT_EQ(f.ui().Infos->caption(), QStringLiteral("Edit"));
}

TEST_F(Editor, ChordTestLoopsFromTheSelectedRow) {
  app::Form1& f = startEditor();
  store(1);  // F 53
  store(4);  // G 55
  store(7);  // B 59
  auto tickNote = [&]() -> int {
    recorder->clear();
    QMetaObject::invokeMethod(f.ui().TestRun, "timeout", Qt::DirectConnection);
    for (std::uint32_t w : recorder->words()) {
      if ((w & 0xF0) == 0x90 && ((w >> 16) & 0x7F) == 99) return static_cast<int>((w >> 8) & 0x7F);
    }
    return 0;
  };
  click("TestAccords");
  EXPECT_EQ(app::tagOf(f.ui().TestAccords), QStringLiteral("STOP"));
  EXPECT_FALSE(f.ui().NextRecord->isEnabled());
  EXPECT_EQ(f.ui().TestRun->interval(), 5150 - 4500);
  std::vector<int> notes;
  for (int i = 0; i < 6; ++i) notes.push_back(tickNote());
  EXPECT_EQ(notes, (std::vector<int>{53, 55, 59, 0, 0, 53}));
  click("TestAccords");
  EXPECT_TRUE(f.ui().NextRecord->isEnabled());

  clickRow(1);
  click("TestAccords");
  EXPECT_EQ(tickNote(), 59) << "row 1 selected: the first tick plays row 2";
  click("CancelRec");  // leaving stops the test
  EXPECT_FALSE(f.ui().TestRun->isActive());
  click("Record");
  EXPECT_TRUE(f.ui().EditBox->isEnabled()) << "the next visit can edit";
}

TEST_F(Editor, AfterADeleteTheNextStoreAppends) {
  app::Form1& f = startEditor();
  store(1);
  store(4);
  store(7);
  clickRow(1);
  click("KillNote");
  expectAppendShown("after the delete");
  store(10);
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "07/", "10/"}));
  f.ui().SaveName->setText(QStringLiteral("Kept"));
  click("SaveRecord");
  const QStringList lines =
      text::readTextLines(work->path(QStringLiteral("Records/Records_Kept.txt"))).value();
  EXPECT_EQ((QStringList{lines.value(1), lines.value(3), lines.value(5), lines.value(7)}),
            (QStringList{"01/", "07/", "10/", "*-*"}));
}

TEST_F(Editor, RowsTheChordTestSelectedNeverTurnAStoreIntoAReplace) {
  // Stopped after playing row 0, row 1, and before its first tick.
  startEditor();
  for (const int ticks : {1, 2, 0}) {
    store(1);
    store(4);
    store(7);
    click("TestAccords");
    for (int i = 0; i < ticks; ++i) testTick();
    click("TestAccords");
    expectAppendShown("after the chord test");
    store(10);
    EXPECT_EQ(buttonColumn(), (QStringList{"01/", "04/", "07/", "10/"})) << ticks << " ticks";
    click("CancelRec");
    click("Record");
  }
}

TEST_F(Editor, TheCaptionAlwaysNamesWhatTheStoreDoes) {
  app::Form1& f = startEditor();
  store(1);
  store(4);
  clickRow(1);
  EXPECT_EQ(caption("Label11"), caption("Label23"));
  click("RepIns");
  EXPECT_EQ(caption("Label11"), caption("Label24"));
  // A refused store keeps the pick and the mode it showed.
  f.steps().setStoreRequestsForTesting(records::kMaxStoreRequests);
  store(7);
  EXPECT_EQ(caption("Label11"), caption("Label24"));
  f.steps().setStoreRequestsForTesting(0);
  click("NextRecord");
  EXPECT_EQ(buttonColumn(), (QStringList{"01/", "07/", "04/"}));
  expectAppendShown("after the insert");
}

// Leaving puts the free-play screen back whole, from an open side panel and the note format on
// too; the editor's controls are gone and cannot store or save.
TEST_F(Editor, LeavingGivesBackTheFreePlayScreen) {
  app::Form1& f = startEditor();
  store(1);
  click("Expand");
  f.ui().OrvezFormat->setValue(true);
  click("CancelRec");
  for (const char* shown :
       {"VRMode", "Label28", "RecordLession", "Record", "Label5", "PlayStop", "PlayMode",
        "RecordList", "NoteList", "Label1", "Label8", "Picture1", "Picture4"}) {
    EXPECT_FALSE(test::named(f, shown)->isHidden()) << shown;
  }
  for (const char* hidden :
       {"InstPlus", "EditorTMP", "TestAccords", "ReEd",        "RepIns",   "KillNote",
        "EditMute", "EditBreak", "NextRecord",  "SaveRecord",  "SaveName", "CancelRec",
        "Tafel1",   "Tafel2",    "Comment",     "OrvezFormat", "Shrink",   "AddInstrument",
        "Check2",   "Label9",    "Label11"}) {
    EXPECT_TRUE(test::named(f, hidden)->isHidden()) << hidden;
  }
  EXPECT_FALSE(f.ui().NextRecord->isEnabled());
  EXPECT_FALSE(f.ui().SaveRecord->isEnabled());
  EXPECT_FALSE(f.ui().OrvezFormat->value());
  EXPECT_FALSE(f.state().sidePanelOpen);
  EXPECT_EQ(f.mode(), core::ProgramMode::FreePlay);
}
