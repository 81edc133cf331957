#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "play/PlayedChord.h"
#include "records/Player.h"
#include "records/Practice.h"
#include "records/PracticeHistory.h"
#include "records/WaitMode.h"

namespace zondrel::midi {
class MidiOut;
class Voices;
}  // namespace zondrel::midi

namespace zondrel::core {

// The rules of practice, without a window: wait mode (a chord played is judged, the run moves on
// over pauses and instrument steps, loops and ends, and its result goes into the history), the
// tempo ramp, the section loop, the metronome and the count-in. Playback's ticks, starts and
// stops come in as calls; what changed goes out as signals, for the window to draw.
class PracticeFlow : public QObject {
  Q_OBJECT
 public:
  // What the flow asks of the program around it.
  struct Hooks {
    // The time of day a run is written with.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Whether a button has a note in the current tuning: the others are never waited for.
    std::function<bool(int)> playable;
    // Does what a tick asks of the sound: the instrument changes passed, then its chord or pause.
    std::function<void(const records::Tick&)> perform;
    // Lets go of chords marked by mouse clicks; true when there were any.
    std::function<bool()> releaseMouseMarks;
    // Runs an action after this many milliseconds.
    std::function<void(int, std::function<void()>)> later;
  };

  // The judge's clock is the one practice was built with.
  PracticeFlow(records::Player& player, records::Practice& practice, midi::MidiOut& midi,
               midi::Voices& voices, QString historyPath, Hooks hooks, QObject* parent = nullptr);

  const records::Practice& practice() const { return practice_; }
  bool running() const { return practice_.waitRunning; }
  bool waiting() const { return practice_.waitRunning && practice_.judge.waiting(); }

  // Whether instrument steps keep the instrument chosen; read at each step passed.
  void setFixedInstrument(bool fixed) { fixedInstrument_ = fixed; }
  // Which hand wait mode waits for; the program plays the other hand's part of each step as it
  // becomes the one waited for. Set before a run; a run keeps the hand it started with.
  void setHands(records::Hands hands) { hands_ = hands; }
  records::Hands hands() const { return hands_; }

  // Playback or wait mode starts, or resumes after a pause: the count-in, and in wait mode the
  // run.
  void start();
  void pause();
  // Playback stopped: a run ends, and goes into the history once a step was played right.
  void stop();
  // A tick of the play timer: the metronome and the count-in click; wait mode moves on over
  // pauses. True when the tick was taken and playback must not go on by itself.
  bool tick();
  // Playback passed the end of its section or record: the ramp may raise the tempo.
  void loopEnded();
  // A chord the learner sounds (empty when all are let go).
  void chordPlayed(const play::PlayedChord& chord);
  // Sounds the step waited for once, for one tick; refused when none is.
  void playForMe();
  // The replay mode button: Single, Repeat, Wait and round again; leaving wait mode ends its run.
  // The record's test and the chord test keep their mode. Returns the mode now.
  records::PlayMode nextPlayMode();
  // The record is about to be unloaded: a run in progress stops first, while it is still known.
  void recordLeaving();
  // A record was picked: the section anchor goes, the section and the progress are shown anew.
  void recordLoaded();

  void setMetronome(bool on) { practice_.metronome.on = on; }
  void setCountIn(bool on) { practice_.countInOn = on; }
  // Round the accent counts, the click volumes and the ramp's steps.
  void nextAccent();
  void nextVolume();
  void nextRampStep();
  // The ramp starts from below the tempo set, or stops and gives it back.
  void setRamp(bool on);
  // The speed buttons: the tempo by this many steps, taken out of the ramp's hands.
  void changeTempo(int steps);

  // Sections, by rows of the list counted from 0.
  void setSection(int firstRow, int lastRow);
  void sectionFrom(int row);
  void sectionTo(int row);
  void wholeRecord();
  // A row pressed in the list; with shift, the section runs from the row pressed before it.
  void rowPressed(int row, bool shift);

  // The newest runs of the picked record, read when the record changed since the last time.
  const std::vector<records::PracticeRun>& progressRuns();

 signals:
  // The step waited for: its buttons and side, or none (no buttons) between steps and runs.
  void targetChanged(const std::vector<int>& buttons, bool push);
  void countsChanged(const records::WaitCounts& counts, std::int64_t ms);
  // New wrong buttons, to flash; the step's buttons on the wrong side of the bellows.
  void wrongButtons(const std::vector<int>& buttons);
  void wrongDirection(bool push);
  // The list shows the row of this play position.
  void followStep(int position);
  // The run listens to the learner's chords, or no longer does.
  void listeningChanged(bool listening);
  // A run ended with these counts, after its history line was written.
  void runFinished(const records::WaitCounts& counts);
  // The run reached the end of the lesson: playback must stop.
  void stopRequested();
  // The ramp or the speed buttons changed the tempo, or the ramp was switched on or off.
  void tempoChanged();
  // The tempo set by hand stopped the ramp.
  void rampStopped();
  void sectionChanged();
  // The runs of progressRuns() have changed.
  void progressChanged();
  // A problem with the history file.
  void notice(const QString& message);
  // A request that cannot be met now.
  void refused();

 private:
  void advance();
  void finishRun(bool reachedEnd);
  void recordRun(const records::WaitCounts& counts);
  void emitTarget();
  // In a run of one hand, the step's part of the other hand sounds as the step is waited for.
  void playOtherHand(const records::Step& step);
  void releaseMouseMarks();

  records::Player& player_;
  records::Practice& practice_;
  midi::MidiOut& midi_;
  midi::Voices& voices_;
  QString historyPath_;
  Hooks hooks_;
  bool fixedInstrument_ = false;
  records::Hands hands_ = records::Hands::Both;
  records::Hands runHands_ = records::Hands::Both;
  std::optional<QString> progressOf_;  // the record progress_ holds, once read
  std::vector<records::PracticeRun> progress_;
};

}  // namespace zondrel::core
