/*
 * Plays the record held in the form's state step by step on Timer1. PlayStop_Click swaps in the
 * playback controls and starts the timer. On each tick the timer handler sets its interval from
 * the tempo, and PlayStep moves playPos by playDirection and performs the step found there. Break
 * stops the timer but keeps the position. StopReplay resets position and direction and brings back
 * the record controls. PlayMode cycles Repeat and Single, and ChangeTempo clamps the tempo and
 * retimes the timer. The two display lists keep the same selected row through each other's click
 * handlers.
 */
#include "records/ui/Playback.h"

#include <algorithm>

#include "app/Form1.h"
#include "app/controls/ControlBase.h"
#include "records/RecordFile.h"
#include "records/ui/ChordSounding.h"

namespace zondrel::records::ui {

namespace {

// Tempo units are percent times 50, as showTempo divides. So 5000 is 100%, and each step of 100 is
// 2%.
constexpr int kMaxTempo = 5000;
constexpr int kTempoStep = 100;

// A record counts as chosen when Label2's caption starts with "Lesson" or "Record". Only its first
// six characters are compared.
bool recordChosen(app::Form1& form) {
  const QString prefix = form.ui().Label2->caption().left(6);
  return prefix == QStringLiteral("Lesson") || prefix == QStringLiteral("Record");
}

void showTempo(app::Form1& form) {
  const QString text = QStringLiteral("Tempo: %1%").arg(form.state().tempo / 50);
  form.ui().Tempo->setCaption(text);
  form.ui().TempoShadow->setCaption(form.ui().Tempo->caption());
}

// playPos p is row p - 1 of the list. If the list has fewer than p rows, it beeps and leaves the
// selection as it is.
void followInLists(app::Form1& form) {
  const int row = form.state().playPos - 1;
  app::ListBox* notes = form.ui().NotenSchirm;
  if (notes->rowCount() < form.state().playPos) {
    form.beep();
    return;
  }
  notes->setListIndex(row);  // its click selects the same row in the number list
}

}  // namespace

// A higher tempo gives a shorter interval. For example, tempo 2500 with offset 0 gives 5000 + 0 -
// 2500 = 2500.
int tickInterval(const app::Form1& form) {
  const app::AppState& s = form.state();
  return 5000 + s.tempoOffset - s.tempo;
}

void PlayStep(app::Form1& form) {
  app::AppState& s = form.state();
  // The loop repeats only after an instrument step that takes no tick. Every other path returns.
  for (;;) {
    s.playPos += s.playDirection;
    // In Test mode, reaching stepCount sets endReached and goes back to 0, and moving past it does
    // nothing. In Single mode, reaching stepCount goes back to 0 moving forward. Any other mode
    // turns back at stepCount and turns forward again at 0. With stepCount 3 in Repeat, the
    // positions go 1, 2, 3 (turn), 2, 1, 0 (turn), 1, and so on. No step is performed on a turn.
    if (s.playMode == QStringLiteral("Test")) {
      if (s.playPos > s.stepCount) return;
      if (s.playPos == s.stepCount) {
        s.endReached = true;
        s.playPos = 0;
        return;
      }
    } else if (s.playMode == QStringLiteral("Single") && s.playPos == s.stepCount) {
      s.playPos = 0;
      s.playDirection = 1;
      return;
    } else if (s.playPos == s.stepCount) {
      s.playDirection = -1;
      return;
    } else if (s.playPos == 0) {
      s.playDirection = 1;
      return;
    }
    // Positions outside the arrays are never steps: nothing to perform.
    if (s.playPos < 0 || s.playPos >= static_cast<int>(s.stepButtons.size())) return;

    const QString& step = s.stepButtons[static_cast<std::size_t>(s.playPos)];
    const QString& notes = s.stepNotes[static_cast<std::size_t>(s.playPos)];
    // A mute pause silences every voice. A play pause leaves them sounding.
    if (step == kPauseMute) {
      form.voices().stopAll();
    } else if (step == kPausePlay) {
      // the notes sounding go on
    } else if (step.startsWith(u'*') && form.ui().SaveInst->value()) {
      s.activeInstrument = s.selectedInstrument;
    } else if (step.startsWith(u'*')) {
      // A step that names no instrument leaves the one sounding.
      if (const int n = instrumentNumberOf(step); isInstrumentNumber(n)) s.activeInstrument = n;
      form.midi().ResetMidi();
      continue;  // the instrument step takes no tick of its own
    } else {
      soundChord(form, step, notes);
    }
    // The loader's pass ends by selecting the first row itself: rows passed on the way are never
    // seen, and selecting 500 of them would cost more than the rest of the load.
    if (s.playMode != QStringLiteral("Test")) followInLists(form);
    return;
  }
}

void Timer1_Timer(app::Form1& form) {
  form.ui().Timer1->setInterval(tickInterval(form));
  PlayStep(form);
}

void PlayStop_Click(app::Form1& form) {
  app::AppState& s = form.state();
  if (!recordChosen(form)) {
    // Without a chosen record, the record list is highlighted instead and nothing starts. MIDI is
    // reset in both cases.
    form.ui().RecordList->setBackColor(s.highlightColour);
  } else {
    form.setShown({form.ui().KillFile, form.ui().Label28, form.ui().PlayStop, form.ui().Label8,
                   form.ui().RecordLession, form.ui().RecordList, form.ui().Label3,
                   form.ui().NoteList, form.ui().Label1, form.ui().Record, form.ui().Label5},
                  false);
    form.setShown({form.ui().Break, form.ui().Label12, form.ui().StopReplay, form.ui().Label7,
                   form.ui().ZahlenSchirm},
                  true);
    form.clearAccordDisplay();
    for (const char* box : {"Check3", "Check1"}) {
      form.check(QString::fromLatin1(box))->show();
      form.check(QString::fromLatin1(box))->setValue(true);
    }
    // playPos is set to -1 only on the first start, so Break and a later start carry on from where
    // playback stopped. With playDirection 1, the first tick lands on 0.
    form.ui().Timer1->start();
    if (!s.playStarted) {
      s.playStarted = true;
      s.playPos = -1;
    }
  }
  form.midi().ResetMidi();
}

void Break_Click(app::Form1& form) {
  form.ui().Timer1->stop();
  form.setShown({form.ui().Label12, form.ui().Break}, false);
  form.setShown({form.ui().PlayStop, form.ui().Label8}, true);
  form.setShown({form.ui().Check3, form.ui().Check1}, false);
}

void StopReplay_Click(app::Form1& form) {
  app::AppState& s = form.state();
  if (form.ui().SoundOnOff->value()) {
    // With sound on, the MIDI output is closed and opened again on the mapper before the reset
    // below.
    form.midi().Midi_Out_close();
    form.midi().Midi_Out_Open(midi::kMidiMapper);
  }
  form.ui().Timer1->stop();
  form.setShown({form.ui().Check3, form.ui().Check1, form.ui().Break, form.ui().Label12,
                 form.ui().StopReplay, form.ui().Label7},
                false);
  for (int m = 1; m <= 4; ++m) form.Acco2(m)->hide();
  form.setShown({form.ui().RecordLession, form.ui().RecordList, form.ui().Label3,
                 form.ui().NoteList, form.ui().Label1, form.ui().Record, form.ui().Label5,
                 form.ui().Label28, form.ui().PlayStop, form.ui().Label8},
                true);
  // Position 0 and a forward direction make the next start begin at step 1. playStarted stays set,
  // so the -1 start is not used again.
  s.playDirection = 1;
  s.playPos = 0;
  form.midi().ResetMidi();
}

void PlayMode_Click(app::Form1& form) {
  app::AppState& s = form.state();
  app::CommandButton* mode = form.ui().PlayMode;
  const app::CommandButton* pictures = form.ui().PlayMode2;
  // An empty mode counts as Single. Any mode other than Single, Repeat or empty only clears the
  // chord display.
  if (s.playMode == QStringLiteral("Single") || s.playMode.isEmpty()) {
    s.playMode = QStringLiteral("Repeat");
    mode->setPicture(pictures->picture());
    return;
  }
  form.clearAccordDisplay();
  if (s.playMode == QStringLiteral("Repeat")) {
    s.playMode = QStringLiteral("Single");
    mode->setPicture(pictures->downPicture());
  }
}

void ChangeTempo(app::Form1& form, int steps) {
  app::AppState& s = form.state();
  // Clamped to 0..5000. For example, 4900 plus 3 steps gives 5200, which is clamped to 5000.
  s.tempo = std::clamp(s.tempo + steps * kTempoStep, 0, kMaxTempo);
  form.ui().Timer1->setInterval(tickInterval(form));
  showTempo(form);
}

void ZahlenSchirm_Click(app::Form1& form) {
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  app::ListBox* notes = form.ui().NotenSchirm;
  // The index is set only when it differs. Setting it fires the other list's click, which then
  // finds both equal and stops there.
  if (notes->listIndex() != numbers->listIndex()) notes->setListIndex(numbers->listIndex());
}

void NotenSchirm_Click(app::Form1& form) {
  app::ListBox* numbers = form.ui().ZahlenSchirm;
  app::ListBox* notes = form.ui().NotenSchirm;
  if (numbers->listIndex() != notes->listIndex()) numbers->setListIndex(notes->listIndex());
}

}  // namespace zondrel::records::ui
