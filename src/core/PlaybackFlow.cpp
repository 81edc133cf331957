#include "core/PlaybackFlow.h"

#include "accordion/Grid.h"
#include "core/BassSide.h"
#include "midi/MidiOut.h"
#include "midi/VoiceWords.h"
#include "midi/Voices.h"
#include "records/StepModel.h"

namespace zondrel::core {

namespace {

constexpr int kLastButton = 67;
// The player holds positions 0..500: rows 0..N-1 and the rest entry at N.
constexpr int kMaxTestRows = 499;

}  // namespace

PlaybackFlow::PlaybackFlow(records::Player& player, records::StepModel& steps, midi::MidiOut& out,
                           midi::Voices& voices, PlaybackSettings settings)
    : player_(player), steps_(steps), out_(out), voices_(voices), settings_(std::move(settings)) {}

bool PlaybackFlow::start() {
  if (!player_.hasRecord()) {
    out_.ResetMidi();
    return false;
  }
  player_.start();
  out_.ResetMidi();
  return true;
}

void PlaybackFlow::stop() {
  if (soundOn_()) out_.ResetMidi();
  stopping_();
  player_.rewind();
  out_.ResetMidi();
}

void PlaybackFlow::timerTick() {
  if (practiceTick_()) return;
  playTick();
}

records::Tick PlaybackFlow::nextTick() {
  player_.setFixedInstrument(fixedInstrument_());
  return player_.next();
}

void PlaybackFlow::playTick() {
  const records::Tick tick = nextTick();
  perform(tick);
  // The loader's pass ends by selecting the first row itself: rows passed on the way are never
  // seen, and selecting 500 of them would cost more than the rest of the load.
  if (tick.follow) follow_(tick.position);
  if (tick.loopEnded) loopEnded_();
}

bool PlaybackFlow::chordTestFits() const {
  return steps_.count() <= kMaxTestRows;
}

void PlaybackFlow::startChordTest() {
  player_.loadChordTest(steps_.steps(), steps_.testStart());
}

void PlaybackFlow::chordTestTick() {
  const records::Tick tick = nextTick();
  perform(tick);
  if (tick.follow) steps_.follow(tick.position);
}

void PlaybackFlow::stopChordTest() {
  const int last = player_.position();
  player_.endChordTest();
  // The rows the test selected only followed it: the last one played comes into view, none
  // stays selected, and the editor's next store appends.
  if (last > 0) steps_.follow(last - 1);
  steps_.dropPick();
  out_.ResetMidi();
}

void PlaybackFlow::changeInstrument(const records::InstrumentChange& change) {
  // A step that names no instrument leaves the one sounding.
  const int n = change.useSelected ? settings_.selectedInstrument : change.number;
  if (midi::isInstrument(n)) settings_.activeInstrument = n;
  if (change.resetOutput) out_.ResetMidi();
}

void PlaybackFlow::perform(const records::Tick& tick) {
  using Kind = records::Tick::Kind;
  for (const records::InstrumentChange& change : tick.instruments) changeInstrument(change);
  switch (tick.kind) {
    case Kind::Chord:
      soundChord(tick.step);
      return;
    case Kind::PauseMute:
      voices_.stopAll();
      if (bass_) soundBass(tick.step);
      return;
    case Kind::MuteByReset:
      out_.ResetMidi();
      return;
    case Kind::InstrumentFixed:
      settings_.activeInstrument = settings_.selectedInstrument;
      return;
    case Kind::PauseRing:  // the notes sounding go on
    case Kind::Rest:
    case Kind::End:
      return;
  }
}

void PlaybackFlow::soundChord(const records::Step& step) {
  std::vector<ChordMarker> shown;
  for (int k = 1; k <= records::kMaxVoices; ++k) {
    const std::optional<int>& voice = step.voices[static_cast<std::size_t>(k - 1)];
    if (voice && *voice >= 0 && *voice <= kLastButton) shown.push_back({k, *voice});
  }
  markers_(shown);
  const bool sound = soundOn_();
  const bool ringOn = records::ringsOn(settings_.instrumentNames, settings_.selectedInstrument);
  for (int k = 1; k <= records::kMaxVoices; ++k) {
    const std::optional<int>& voice = step.voices[static_cast<std::size_t>(k - 1)];
    if (!voice) {
      if (!ringOn) voices_.release(k);
      continue;
    }
    const int button = *voice;
    if (button < 0 || button > kLastButton) continue;  // no such button: nothing to mark or sound
    const int note = settings_.buttonNotes[static_cast<std::size_t>(button)].trimmed().toInt();
    if (sound) voices_.strike(k, note, settings_.activeInstrument);
  }
  if (bass_) soundBass(step);
}

void PlaybackFlow::soundBass(const records::Step& step) {
  std::vector<int> bassShown;
  if (step.bass) {
    for (const int b : step.bass->buttons)
      bassShown.push_back(accordion::bassIndex(b, step.bass->push));
  }
  bassMarkers_(bassShown);
  if (soundOn_()) bass_->play(step.bass, settings_.activeInstrument);
}

}  // namespace zondrel::core
