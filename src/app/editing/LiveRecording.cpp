#include "app/editing/LiveRecording.h"

#include <QRandomGenerator>

#include "app/Form1.h"
#include "app/library/RecordListUi.h"

namespace zondrel::app::editing {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

const QString kRecording = QStringLiteral("Recording ...");
const QString kBlinkOn = QStringLiteral("<< >>");
const QString kBlinkOff = QStringLiteral("<<     >>");

}  // namespace

QString recordedComment() {
  // The release without its patch number, as the version label shows it.
  const QString release = QStringLiteral(ZONDREL_VERSION).section(u'.', 0, 1);
  return QStringLiteral("Recorded with Zondrel ") + release;
}

void OnlineRecord_Click(app::Form1& form) {
  core::AppState& s = form.state();
  form.setModeCaption(kBlinkOn);
  s.recordingBlinkOn = true;
  app::Label* recordMe = form.ui().RecordMe;
  app::CommandButton* button = form.ui().OnlineRecord;
  if (!form.ui().Recorder->isActive()) {
    app::Label* editorLabel = form.ui().Label5;
    if (!s.savedEditorLabel) {
      s.savedEditorLabel = editorLabel->caption();
      editorLabel->setCaption(QStringLiteral("-->> ") + editorLabel->caption() +
                              QStringLiteral(" <<--"));
    }
    // The take is the step list from now on; a record picked before is put away.
    library::PutAwayRecord(form);
    form.recordingFlow().start();
    form.ui().Label28->hide();
    form.ui().AccordDisplay->setCaption(QString());
    form.ui().EditBox->show();
    form.ui().NoteList->hide();
    recordMe->setCaption(kRecording);
    form.ui().Recorder->start();
    form.setMode(core::ProgramMode::LiveRecording);
    button->setPicture(form.ui().Record->disabledPicture());
    return;
  }
  recordMe->setCaption(QStringLiteral("Record"));
  form.ui().Recorder->stop();
  form.recordingFlow().stop();
  form.setMode(core::ProgramMode::KeyboardPlay);  // keyboard play goes on
  button->setPicture(button->disabledPicture());
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(1000));
  form.ui().SaveName->setText(QStringLiteral("Rec_%1").arg(r));
  form.ui().Label28->show();
  form.ui().Comment->setText(recordedComment());
}

void Recorder_Timer(app::Form1& form) {
  core::AppState& s = form.state();
  form.ui().Recorder->setInterval(form.player().tickInterval());
  s.recordingBlinkOn = !s.recordingBlinkOn;
  form.setModeCaption(s.recordingBlinkOn ? kBlinkOn : kBlinkOff);
  form.recordingFlow().tick();
}

}  // namespace zondrel::app::editing
