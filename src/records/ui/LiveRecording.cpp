#include "records/ui/LiveRecording.h"

#include <QRandomGenerator>

#include "accordion/Grid.h"
#include "app/Form1.h"
#include "records/RecordFile.h"
#include "records/StepModel.h"

namespace zondrel::records::ui {

namespace {

const QString kRecording = QStringLiteral("Recording ...");
const QString kBlinkOn = QStringLiteral("<< >>");
const QString kBlinkOff = QStringLiteral("<<     >>");
constexpr int kNoChord = -10;

}  // namespace

QString recordedComment() {
  // The release without its patch number, as the version label shows it.
  const QString release = QStringLiteral(ZONDREL_VERSION).section(u'.', 0, 1);
  return QStringLiteral("Recorded with Zondrel ") + release;
}

void OnlineRecord_Click(app::Form1& form) {
  app::AppState& s = form.state();
  form.setModeCaption(kBlinkOn);
  s.recordingBlinkOn = true;
  app::Label* recordMe = form.ui().RecordMe;
  app::CommandButton* button = form.ui().OnlineRecord;
  if (!form.ui().Recorder->isActive()) {
    s.lastRecordedCode = kNoChord;
    app::Label* editorLabel = form.ui().Label5;
    if (!s.savedEditorLabel) {
      s.savedEditorLabel = editorLabel->caption();
      editorLabel->setCaption(QStringLiteral("-->> ") + editorLabel->caption() +
                              QStringLiteral(" <<--"));
    }
    form.steps().clear();
    form.ui().Label28->hide();
    form.ui().AccordDisplay->setCaption(QString());
    form.ui().EditBox->show();
    form.ui().NoteList->hide();
    recordMe->setCaption(kRecording);
    form.ui().Recorder->start();
    form.setMode(app::ProgramMode::LiveRecording);
    button->setPicture(form.ui().Record->disabledPicture());
    return;
  }
  recordMe->setCaption(QStringLiteral("Record"));
  form.ui().Recorder->stop();
  form.setMode(app::ProgramMode::KeyboardPlay);  // keyboard play goes on
  button->setPicture(button->disabledPicture());
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(1000));
  form.ui().SaveName->setText(QStringLiteral("Rec_%1").arg(r));
  form.ui().Label28->show();
  form.ui().Comment->setText(recordedComment());
}

void Recorder_Timer(app::Form1& form) {
  app::AppState& s = form.state();
  StepModel& steps = form.steps();
  form.ui().Recorder->setInterval(form.player().tickInterval());
  steps.follow(steps.count() - 1);

  s.recordingBlinkOn = !s.recordingBlinkOn;
  form.setModeCaption(s.recordingBlinkOn ? kBlinkOn : kBlinkOff);

  if (s.lastRecordedCode == form.keyboardPlay().lastChordCode) {
    steps.append({kPausePlay, Step::pauseRing()});
    return;
  }
  if (form.keyboardPlay().heldButtons[1] == -1) {
    s.lastRecordedCode = kNoChord;
    form.keyboardPlay().lastChordCode = kNoChord;
    return;
  }
  s.lastRecordedCode = form.keyboardPlay().lastChordCode;
  std::vector<int> buttons;
  for (int k = 1; k <= kMaxVoices; ++k) {
    const int held = form.keyboardPlay().heldButtons[static_cast<std::size_t>(k)];
    if (held == -1) continue;
    // The record holds the button that sounded, on the side the bellows went.
    buttons.push_back(held + (form.keyboardPlay().chordPush ? accordion::kGroupSize : 0));
  }
  steps.append(recordedRow(buttons, s.noteCaptions));
}

}  // namespace zondrel::records::ui
