#include "app/editing/SaveRecord.h"

#include "app/Form1.h"
#include "app/Panels.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorMode.h"
#include "app/editing/StepEditing.h"
#include "records/RecordFile.h"
#include "records/RecordName.h"
#include "records/StepModel.h"
#include "text/TextFile.h"

namespace zondrel::app::editing {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

void SaveRecord_Click(app::Form1& form) {
  core::AppState& s = form.state();
  app::TextBox* nameBox = form.ui().SaveName;
  const StepModel& steps = form.steps();
  const QString name = nameBox->text();

  if (!isValidRecordName(name)) {
    nameBox->clear();  // a change of the text would take the mark away again: clear first
    nameBox->setBackColor(s.highlightColour);
    return;
  }
  const EditResult check = steps.checkSave();
  if (check == EditResult::Empty) {
    form.beep();
    nameBox->clear();
    return;
  }
  if (check == EditResult::Limit) {
    form.showLimit();
    form.notify(form.text("ui.msg.tooManySteps").arg(steps.count()).arg(kMaxFileSteps));
    return;
  }

  const QString prefix =
      form.ui().RecordLession->value() ? QStringLiteral("Lessons_") : QStringLiteral("Records_");
  const QString relative = QStringLiteral("Records/") + prefix + name + s.txtExt;

  app::TextBox* commentBox = form.ui().Comment;
  QString comment = commentBox->text();
  if (commentBox->showsPrompt()) {
    comment = QStringLiteral("Edited with Zondrel ") + form.ui().Version->caption();
  }
  commentBox->setText(comment.isEmpty() ? comment : QStringLiteral("//") + comment);

  QString error;
  if (!text::writeTextLinesAtomic(form.work().path(relative),
                                  recordFileLines(s.noteTableFile, comment, steps.columns()),
                                  &error)) {
    // Nothing was written: the editor stays open with its steps and the name, to try again.
    form.notify(form.text("ui.msg.notSaved").arg(relative, error));
    return;
  }

  nameBox->setBackColor(app::kWhite);
  nameBox->clear();
  form.ui().RecordList->refresh();
  form.ui().NoteList->refresh();
  form.ui().NoteList->show();
  editing::ClearStepBuffer(form);
  editing::LeaveEditor(form);
  if (form.widthTwips() != app::kClosedPanelWidthTwips) app::RestoreEditorLayout(form);
}

}  // namespace zondrel::app::editing
