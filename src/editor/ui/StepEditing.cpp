#include "editor/ui/StepEditing.h"

#include "accordion/ui/NoteTableUi.h"
#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "editor/StepListEdit.h"
#include "editor/StoreTarget.h"
#include "midi/ui/Instruments.h"
#include "records/ui/StepLists.h"

namespace zondrel::editor::ui {

namespace {

app::ListBox* editBox(app::Form1& form) {
  return form.ui().EditBox;
}

void showStoreImage(app::Form1& form, const QPixmap& (app::CommandButton::*which)() const) {
  form.ui().NextRecord->setPicture((form.ui().PicStore->*which)());
}
void showAppendImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::disabledPicture);
}
void showReplaceImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::picture);
}
void showInsertImage(app::Form1& form) {
  showStoreImage(form, &app::CommandButton::downPicture);
}

void setLabel11From(app::Form1& form, const char* holder) {
  form.ui().Label11->setCaption(form.label(QString::fromLatin1(holder))->caption());
}

void showRowTools(app::Form1& form, bool shown) {
  form.ui().KillNote->setVisible(shown);
  form.ui().RepIns->setVisible(shown);
}

void appendToStep(app::Form1& form, const QString& text) {
  for (const char* name : {"EditorTMP", "EditorTMP2", "EditorTMP3"}) {
    app::Label* l = form.label(QString::fromLatin1(name));
    l->setCaption(l->caption() + text);
  }
}

// Stores a step that needs no buttons: a pause or an instrument change.
void storeWholeStep(app::Form1& form, const QString& text) {
  appendToStep(form, text);
  StoreEditorStep(form);
  accordion::ui::ResetKeyColours(form);
  ShowStoreTarget(form);
}

}  // namespace

void ShowStoreTarget(app::Form1& form) {
  const app::AppState& s = form.state();
  const app::CommandButton* gestures = form.ui().InsRep;
  app::CommandButton* repIns = form.ui().RepIns;
  switch (s.storeTarget.mode()) {
    case StoreMode::Append:
      showAppendImage(form);
      form.ui().Label11->setCaption(s.acceptChordCaption);
      showRowTools(form, false);
      return;
    case StoreMode::Replace:
      showReplaceImage(form);
      setLabel11From(form, "Label23");
      repIns->setPicture(gestures->downPicture());
      showRowTools(form, true);
      return;
    case StoreMode::Insert:
      showInsertImage(form);
      setLabel11From(form, "Label24");
      repIns->setPicture(gestures->picture());
      showRowTools(form, true);
      return;
  }
}

void ClearStepBuffer(app::Form1& form) {
  for (const char* name : {"EditorTMP", "EditorTMP2", "EditorTMP3"}) {
    form.label(QString::fromLatin1(name))->setCaption(QString());
  }
}

void StoreEditorStep(app::Form1& form) {
  app::AppState& s = form.state();
  records::ui::StepLists& steps = form.steps();
  app::ListBox* list = editBox(form);
  const bool append = s.storeTarget.mode() == StoreMode::Append;
  s.storeCount += 1;
  const QString display = form.ui().EditorTMP->caption();
  if (s.storeCount > kMaxStoreRequests || (!append && steps.count() > kMaxRebuildRows)) {
    form.showLimit();
  } else if (display.isEmpty()) {
    form.beep();
  } else {
    s.listClickPhase = 0;
    const StepRow added{display,
                        {form.ui().EditorTMP3->caption(), form.ui().EditorTMP2->caption()}};
    if (append) {
      steps.append(added.display, added.step);
      if (list->rowCount() > 1) {
        list->setListIndex(list->rowCount() - 1);  // shows the end of the list
        list->setListIndexQuietly(-1);
      }
    } else {
      std::vector<StepRow> rows;
      for (int i = 0; i < steps.count(); ++i) rows.push_back({steps.display(i), steps.step(i)});
      const std::vector<StepRow> rebuilt = s.storeTarget.store(rows, added);
      steps.clear();
      for (const StepRow& row : rebuilt) steps.append(row.display, row.step);
      list->setListIndexQuietly(-1);
    }
    s.storeTarget.clear();
    ClearStepBuffer(form);
    accordion::ui::ResetKeyColours(form);
    s.markedKeys = 0;
  }
  form.midi().ResetMidi();
}

void NextRecord_Click(app::Form1& form) {
  app::AppState& s = form.state();
  form.ui().KillNote->hide();
  s.ignoreListClick = true;
  StoreEditorStep(form);
  s.ignoreListClick = false;
  for (const char* name : {"EditBreak", "EditMute", "AddInstrument"}) {
    form.control(QString::fromLatin1(name))->setEnabled(true);
  }
  ShowStoreTarget(form);
}

void EditBreak_Click(app::Form1& form) {
  storeWholeStep(form, QStringLiteral("-BREAK PLAY-"));
}

void EditMute_Click(app::Form1& form) {
  storeWholeStep(form, QStringLiteral("-BREAK MUTE-"));
}

void AddInstrument_Click(app::Form1& form) {
  const app::AppState& s = form.state();
  storeWholeStep(form, QStringLiteral("* ") + QString::number(s.activeInstrument) +
                           midi::ui::instrumentName(s, s.activeInstrument));
}

void KillNote_Click(app::Form1& form) {
  app::AppState& s = form.state();
  app::ListBox* list = editBox(form);
  const int row = s.storeTarget.row();
  if (row >= 0 && row < form.steps().count()) form.steps().remove(row);
  // The list moves its selection to a neighbour of the removed row; nothing stays picked.
  list->setListIndexQuietly(-1);
  s.storeTarget.clear();
  s.listClickPhase = 0;
  ShowStoreTarget(form);
}

void RepIns_Click(app::Form1& form) {
  form.state().storeTarget.switchReplaceInsert();
  ShowStoreTarget(form);
}

void EditBox_Click(app::Form1& form) {
  app::AppState& s = form.state();
  if (form.ui().RecordMe->caption() == QStringLiteral("Recording ...")) return;
  s.selectedStep = 0;
  // Rows selected by a running chord test or by a store follow the program, not the user.
  if (app::tagOf(form.ui().TestAccords) == QStringLiteral("STOP") || s.ignoreListClick) {
    s.ignoreListClick = false;
    ShowStoreTarget(form);
    return;
  }
  app::ListBox* list = editBox(form);
  if (s.listClickPhase == 10 && list->listIndex() > 0) {
    s.listClickPhase = 5;
    list->setListIndexQuietly(-1);
  } else if (s.listClickPhase == 5) {
    s.listClickPhase = 0;
  } else if (s.listClickPhase == 0) {
    s.listClickPhase = 10;
  } else {
    s.listClickPhase = 0;  // 10 with the first row or none selected
  }
  app::CommandButton* test = form.ui().TestAccords;
  test->setPicture(form.ui().PlayStop->picture());
  const int row = list->listIndex();
  if (row >= 0 && !form.steps().display(row).isEmpty()) {
    s.storeTarget.pick(row);
    s.selectedStep = row;
    test->setPicture(test->downPicture());
  } else {
    s.storeTarget.clear();
  }
  ShowStoreTarget(form);
}

}  // namespace zondrel::editor::ui
