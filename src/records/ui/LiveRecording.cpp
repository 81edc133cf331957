/*
 * Runs a live recording take and writes it into the step list. The first click of the record
 * button seeds the take with the chords keyboard play is sounding, puts away any chosen record,
 * clears the step list, starts the Recorder timer and switches to live-recording mode. Each
 * Recorder tick blinks the mode caption, keeps the last row in view and writes whatever the take
 * gives back. The second click stops the timer, writes what the take still holds, returns to
 * keyboard play and proposes a name and comment for saving.
 */
#include "records/ui/LiveRecording.h"

#include <QRandomGenerator>

#include "app/Form1.h"
#include "play/PlayedChord.h"
#include "records/RecordFile.h"
#include "records/StepModel.h"
#include "records/TakeRecorder.h"
#include "records/ui/RecordListUi.h"

namespace zondrel::records::ui {

namespace {

const QString kRecording = QStringLiteral("Recording ...");
const QString kBlinkOn = QStringLiteral("<< >>");
// The two blink captions alternate on every Recorder tick, with recordingBlinkOn choosing between
// them.
const QString kBlinkOff = QStringLiteral("<<     >>");

// Writes what the take gives into the step list. The record holds the buttons that sounded, on
// the side the bellows went.
void write(app::Form1& form, const std::vector<TakeStep>& take) {
  StepModel& steps = form.steps();
  const auto& captions = form.state().noteCaptions;
  for (const TakeStep& t : take) {
    switch (t.kind) {
      case TakeStep::Kind::Chord:
        steps.append(recordedRow(t.buttons, captions));
        break;
      case TakeStep::Kind::Pause:
        steps.append({kPausePlay, Step::pauseRing()});
        break;
      // The take can finish a chord it already gave: its row replaces the last row instead of
      // adding one.
      case TakeStep::Kind::CompleteLast:
        steps.replaceLast(recordedRow(t.buttons, captions));
        break;
    }
  }
}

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
  // Whether the Recorder timer is running is the only thing that tells a start click from a stop
  // click.
  if (!form.ui().Recorder->isActive()) {
    form.take().begin(play::PlayedChord::of(form.keyboardPlay().sounding));
    app::Label* editorLabel = form.ui().Label5;
    // The editor label's own caption is saved only once, so a second take does not wrap the arrows
    // around it twice.
    if (!s.savedEditorLabel) {
      s.savedEditorLabel = editorLabel->caption();
      editorLabel->setCaption(QStringLiteral("-->> ") + editorLabel->caption() +
                              QStringLiteral(" <<--"));
    }
    // The take is the step list from now on; a record picked before is put away.
    PutAwayRecord(form);
    form.steps().clear();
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
  // finish() gives what the take still holds; it is written before the mode goes back to keyboard
  // play.
  write(form, form.take().finish());
  form.setMode(core::ProgramMode::KeyboardPlay);  // keyboard play goes on
  button->setPicture(button->disabledPicture());
  // bounded(1000) gives 0 to 999, so the proposed name runs from Rec_0 to Rec_999.
  const int r = static_cast<int>(QRandomGenerator::global()->bounded(1000));
  form.ui().SaveName->setText(QStringLiteral("Rec_%1").arg(r));
  form.ui().Label28->show();
  form.ui().Comment->setText(recordedComment());
}

void Recorder_Timer(app::Form1& form) {
  core::AppState& s = form.state();
  StepModel& steps = form.steps();
  // The interval is read again on each tick, so a tempo change takes effect from the next tick.
  form.ui().Recorder->setInterval(form.player().tickInterval());
  steps.follow(steps.count() - 1);

  // The flag flips on each tick and picks which of the two captions shows.
  s.recordingBlinkOn = !s.recordingBlinkOn;
  form.setModeCaption(s.recordingBlinkOn ? kBlinkOn : kBlinkOff);

  write(form, form.take().tick());
}

}  // namespace zondrel::records::ui
