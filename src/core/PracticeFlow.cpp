#include "core/PracticeFlow.h"

#include <algorithm>
#include <array>
#include <utility>

#include "accordion/Grid.h"
#include "midi/Metronome.h"
#include "midi/Voices.h"

namespace zondrel::core {

namespace {

constexpr std::array kRampSteps{100, 200, 250, 500};
constexpr std::array kAccents{2, 3, 4, 6, 8};
constexpr std::array kVolumes{40, 70, 100, 127};

template <std::size_t N>
int nextOf(const std::array<int, N>& values, int current) {
  const auto* it = std::find(values.begin(), values.end(), current);
  return it == values.end() || it + 1 == values.end() ? values.front() : *(it + 1);
}

}  // namespace

PracticeFlow::PracticeFlow(records::Player& player, records::Practice& practice,
                           midi::MidiOut& midi, midi::Voices& voices, QString historyPath,
                           Hooks hooks, QObject* parent)
    : QObject(parent),
      player_(player),
      practice_(practice),
      midi_(midi),
      voices_(voices),
      historyPath_(std::move(historyPath)),
      hooks_(std::move(hooks)) {}

void PracticeFlow::emitTarget() {
  const records::WaitJudge& judge = practice_.judge;
  if (!judge.waiting()) {
    emit targetChanged({}, false);
    return;
  }
  emit targetChanged(judge.target(), judge.targetPush());
}

void PracticeFlow::start() {
  records::Practice& pr = practice_;
  pr.tick = 0;
  if (pr.countInOn) {
    pr.countIn.begin(pr.metronome.accentEvery);
  } else {
    pr.countIn.cancel();
  }
  if (player_.mode() != records::PlayMode::Wait && player_.leadInDue()) {
    // Step 1 falls on the accent: the count-in takes the place of the silent tick that passes
    // the start position, and without a count-in that tick is not clicked.
    if (pr.countIn.counting()) {
      player_.rewind();
    } else {
      pr.tick = -1;
    }
  }
  if (player_.mode() != records::PlayMode::Wait) return;
  emit listeningChanged(true);
  if (pr.waitRunning) {
    emitTarget();
    return;
  }
  pr.waitRunning = true;
  runHands_ = hands_;
  pr.judge.begin();
  pr.judge.takeCleanSinceLast();
  player_.rewind();
  emit countsChanged({}, 0);
  if (!pr.countIn.counting()) advance();
}

void PracticeFlow::pause() {
  practice_.countIn.cancel();
  if (!practice_.waitRunning) return;
  emit listeningChanged(false);
}

void PracticeFlow::stop() {
  practice_.countIn.cancel();
  finishRun(false);
}

records::PlayMode PracticeFlow::nextPlayMode() {
  using records::PlayMode;
  switch (player_.mode()) {
    case PlayMode::Single:
      player_.setMode(PlayMode::Repeat);
      break;
    case PlayMode::Repeat:
      player_.setMode(PlayMode::Wait);
      break;
    case PlayMode::Wait:
      stop();
      player_.setMode(PlayMode::Single);
      break;
    case PlayMode::Test:
    case PlayMode::ChordTest:
      break;
  }
  return player_.mode();
}

bool PracticeFlow::tick() {
  records::Practice& pr = practice_;
  if (pr.countIn.counting()) {
    midi::Metronome::send(midi_, pr.metronome.clickAt(pr.countIn.take()));
    return true;
  }
  if (pr.tick >= 0) {
    if (const auto click = pr.metronome.tickClick(pr.tick)) midi::Metronome::send(midi_, *click);
  }
  pr.tick += 1;
  if (!pr.waitRunning) return false;
  if (pr.pauseDue || !pr.judge.waiting()) advance();
  return true;
}

void PracticeFlow::loopEnded() {
  records::Practice& pr = practice_;
  // Playback loops always count; a wait-mode loop counts when it was played without an error.
  const bool clean = pr.waitRunning ? pr.judge.takeCleanSinceLast() : true;
  if (!pr.ramp.active()) return;
  player_.setTempo(pr.ramp.loopEnded(clean));
  emit tempoChanged();
}

// Moves on to the next step the learner must play; pauses and steps with nothing to play
// stay for one tick.
void PracticeFlow::advance() {
  records::Practice& pr = practice_;
  pr.pauseDue = false;
  for (int guard = 0; guard < 4 * records::kPlayPositions; ++guard) {
    player_.setFixedInstrument(fixedInstrument_);
    const records::Tick t = player_.next();
    // Only the instruments passed: the step's own notes are the learner's to play.
    records::Tick instruments = t;
    instruments.kind = records::Tick::Kind::Rest;
    hooks_.perform(instruments);
    if (t.loopEnded) loopEnded();
    if (t.kind == records::Tick::Kind::End) {
      finishRun(true);
      emit stopRequested();
      return;
    }
    if (t.follow) emit followStep(t.position);
    if (t.kind == records::Tick::Kind::Rest) continue;
    if (t.kind == records::Tick::Kind::InstrumentFixed) {
      hooks_.perform(t);
      continue;
    }
    // A silent pause of the treble may hold a bass to play.
    const bool bassAlone = t.kind == records::Tick::Kind::PauseMute && t.step.bass;
    if (t.kind == records::Tick::Kind::Chord || bassAlone) {
      pr.current = t.step;
      if (pr.judge.waitFor(records::WaitJudge::targetOf(t.step, hooks_.playable, runHands_))) {
        playOtherHand(t.step);
        emitTarget();
        return;
      }
    }
    pr.judge.stopWaiting();
    pr.pauseDue = true;
    emitTarget();
    return;
  }
  pr.pauseDue = true;
}

void PracticeFlow::playOtherHand(const records::Step& step) {
  if (runHands_ == records::Hands::Both) return;
  records::Tick other;
  other.kind = records::Tick::Kind::Chord;
  other.step = step;
  if (runHands_ == records::Hands::Right) {
    other.step.voices = {};  // the bass alone
  } else {
    other.step.bass.reset();  // the melody alone
  }
  hooks_.perform(other);
}

void PracticeFlow::finishRun(bool reachedEnd) {
  records::Practice& pr = practice_;
  if (!pr.waitRunning) return;
  pr.waitRunning = false;
  pr.pauseDue = false;
  pr.countIn.cancel();
  pr.judge.finish();
  emit listeningChanged(false);
  emitTarget();
  const records::WaitCounts counts = pr.judge.counts();
  if (reachedEnd || counts.steps > 0) recordRun(counts);
  emit runFinished(counts);
}

void PracticeFlow::recordRun(const records::WaitCounts& counts) {
  records::PracticeRun run;
  run.when = hooks_.now();
  const QString& lesson = player_.chosenFile();
  run.lesson = lesson.isEmpty() ? QStringLiteral("-") : lesson;
  run.tempoPercent = player_.tempoPercent();
  if (const auto& section = player_.section()) {
    run.sectionFirst = section->first;
    run.sectionLast = section->last;
  }
  run.counts = counts;
  run.hands = runHands_;
  // The copy that adds the line also gathers the record's progress: the file is read once.
  const records::HistoryFilter keep{lesson, static_cast<std::size_t>(records::kProgressRuns)};
  records::HistoryLoad load;
  const bool written =
      records::appendRun(historyPath_, run, &load, lesson.isEmpty() ? nullptr : &keep);
  if (!load.problem.isEmpty()) emit notice(load.problem);
  if (written) {
    progressOf_ = lesson;
    progress_ = std::move(load.runs);
  } else {
    progressOf_.reset();
  }
  emit progressChanged();
}

const std::vector<records::PracticeRun>& PracticeFlow::progressRuns() {
  const QString& lesson = player_.chosenFile();
  if (progressOf_ == lesson) return progress_;
  progressOf_ = lesson;
  progress_.clear();
  if (lesson.isEmpty()) return progress_;
  records::HistoryLoad load = records::loadHistory(
      historyPath_, {lesson, static_cast<std::size_t>(records::kProgressRuns)});
  if (!load.problem.isEmpty()) emit notice(load.problem);
  progress_ = std::move(load.runs);
  return progress_;
}

// Marks left by mouse clicks go once a chord was judged, and the judge hears them let go.
void PracticeFlow::releaseMouseMarks() {
  if (hooks_.releaseMouseMarks()) practice_.judge.judge(play::PlayedChord{});
}

void PracticeFlow::chordPlayed(const play::PlayedChord& chord) {
  records::Practice& pr = practice_;
  if (!pr.waitRunning || pr.countIn.counting()) return;
  // A run of one hand hears that hand only: the other may play along or rest.
  play::PlayedChord heard = chord;
  if (runHands_ != records::Hands::Both) {
    const bool left = runHands_ == records::Hands::Left;
    std::erase_if(heard.buttons, [left](int b) { return accordion::isBassIndex(b) != left; });
  }
  const records::Judgement j = pr.judge.judge(heard);
  switch (j.verdict) {
    case records::Verdict::Right:
      releaseMouseMarks();
      emit countsChanged(pr.judge.counts(), pr.judge.elapsedMs());
      advance();
      return;
    case records::Verdict::WrongButton:
      releaseMouseMarks();
      emitTarget();
      emit wrongButtons(j.wrongButtons);
      break;
    case records::Verdict::WrongDirection:
      releaseMouseMarks();
      emitTarget();
      emit wrongDirection(pr.judge.targetPush());
      break;
    case records::Verdict::Partial:
    case records::Verdict::Released:
      emitTarget();
      break;
    case records::Verdict::Ignored:
      return;
  }
  emit countsChanged(pr.judge.counts(), pr.judge.elapsedMs());
}

void PracticeFlow::playForMe() {
  if (!waiting()) {
    emit refused();
    return;
  }
  records::Tick step;
  step.kind = records::Tick::Kind::Chord;
  step.step = practice_.current;
  hooks_.perform(step);
  emitTarget();
  hooks_.later(player_.tickInterval(), [this] { voices_.stopAll(); });
}

void PracticeFlow::recordLeaving() {
  if (practice_.waitRunning) emit stopRequested();
}

void PracticeFlow::recordLoaded() {
  practice_.anchorRow = -1;
  progressOf_.reset();
  emit sectionChanged();
  emit progressChanged();
}

void PracticeFlow::nextAccent() {
  practice_.metronome.accentEvery = nextOf(kAccents, practice_.metronome.accentEvery);
}

void PracticeFlow::nextVolume() {
  practice_.metronome.volume = nextOf(kVolumes, practice_.metronome.volume);
}

void PracticeFlow::nextRampStep() {
  records::Practice& pr = practice_;
  pr.rampStep = nextOf(kRampSteps, pr.rampStep);
  if (!pr.ramp.active()) return;
  pr.ramp.begin(pr.ramp.target(), pr.rampStep);
  player_.setTempo(pr.ramp.tempo());
}

void PracticeFlow::setRamp(bool on) {
  records::Practice& pr = practice_;
  if (on) {
    pr.ramp.begin(player_.tempo(), pr.rampStep);
    player_.setTempo(pr.ramp.tempo());
  } else if (pr.ramp.active()) {
    pr.ramp.stop();
    player_.setTempo(pr.ramp.target());
  }
  emit tempoChanged();
}

void PracticeFlow::changeTempo(int steps) {
  if (practice_.ramp.active()) {
    practice_.ramp.stop();
    emit rampStopped();
  }
  player_.changeTempo(steps);
  emit tempoChanged();
}

void PracticeFlow::setSection(int firstRow, int lastRow) {
  if (!player_.hasRecord() || firstRow < 0 || lastRow < 0) {
    emit refused();
    return;
  }
  player_.setSection(firstRow + 1, lastRow + 1);
  emit sectionChanged();
}

void PracticeFlow::sectionFrom(int row) {
  const auto& s = player_.section();
  setSection(row, s ? s->last - 1 : player_.stepCount() - 2);
}

void PracticeFlow::sectionTo(int row) {
  const auto& s = player_.section();
  setSection(s ? s->first - 1 : 0, row);
}

void PracticeFlow::wholeRecord() {
  player_.clearSection();
  emit sectionChanged();
}

void PracticeFlow::rowPressed(int row, bool shift) {
  if (shift && practice_.anchorRow >= 0) {
    setSection(practice_.anchorRow, row);
    return;
  }
  practice_.anchorRow = row;
}

}  // namespace zondrel::core
