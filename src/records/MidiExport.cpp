#include "records/MidiExport.h"

#include <algorithm>
#include <array>
#include <string>

#include "midi/VoiceWords.h"
#include "records/Player.h"

namespace zondrel::records {

namespace {

std::uint8_t nibbleOf(int channel) {
  return static_cast<std::uint8_t>(channel - 1);
}

class VoiceTracks {
 public:
  VoiceTracks(int instrument, bool withBass) : withBass_(withBass) {
    for (int k = 1; k <= kMaxVoices; ++k) program(0, k, instrument);
  }
  void program(std::uint32_t tick, int voice, int instrument) {
    if (!midi::isInstrument(instrument)) return;
    track(voice).events.push_back(midi::channelEvent(tick, 0xC0 | channelOf(voice),
                                                     static_cast<std::uint8_t>(instrument - 1)));
  }
  void release(std::uint32_t tick, int voice) {
    int& held = held_[static_cast<std::size_t>(voice - 1)];
    if (held < 0) return;
    track(voice).events.push_back(
        midi::channelEvent(tick, 0x80 | channelOf(voice), static_cast<std::uint8_t>(held), 0));
    held = -1;
  }
  void strike(std::uint32_t tick, int voice, int note) {
    release(tick, voice);
    track(voice).events.push_back(
        midi::channelEvent(tick, 0x90 | channelOf(voice), static_cast<std::uint8_t>(note),
                           static_cast<std::uint8_t>(midi::kStrikeVelocity)));
    held_[static_cast<std::size_t>(voice - 1)] = note;
    sounded_[static_cast<std::size_t>(voice - 1)] = true;
  }
  void releaseAll(std::uint32_t tick) {
    for (int k = 1; k <= kMaxVoices; ++k) release(tick, k);
  }
  std::vector<midi::SmfTrack> soundingTracks(std::uint32_t end) const {
    std::vector<midi::SmfTrack> out;
    for (std::size_t k = 0; k < tracks_.size(); ++k) {
      if (!sounded_[k]) continue;
      out.push_back(tracks_[k]);
      const std::string name = "Voice " + std::to_string(k + 1);
      out.back().events.insert(
          out.back().events.begin(),
          midi::metaEvent(0, midi::kMetaTrackName, {name.begin(), name.end()}));
      out.back().endTick = end;
    }
    return out;
  }

 private:
  midi::SmfTrack& track(int voice) { return tracks_[static_cast<std::size_t>(voice - 1)]; }
  std::array<midi::SmfTrack, kMaxVoices> tracks_;
  std::array<int, kMaxVoices> held_ = {-1, -1, -1, -1};
  std::array<bool, kMaxVoices> sounded_{};
  bool withBass_;

  std::uint8_t channelOf(int voice) const {
    if (withBass_ && voice == 1) return nibbleOf(kExportMelodyChannel);
    return static_cast<std::uint8_t>(midi::kChannelNibbleBase + voice);
  }
};

// What a chord step's bass sounds: the notes of its last bass note button and of its last
// chord button, as the bass side sounds a step in playback.
struct BassSound {
  std::vector<int> bass;
  std::vector<int> chord;
};

BassSound bassSoundOf(const Step& step, const accordion::BassLayout& layout) {
  BassSound out;
  if (!step.bass) return out;
  for (const int b : step.bass->buttons) {
    if (b < 1 || b > layout.count()) continue;
    const accordion::BassFunction& f =
        layout.buttons[static_cast<std::size_t>(b - 1)].function(step.bass->push);
    (f.kind == accordion::BassKind::Bass ? out.bass : out.chord) = f.midiNotes();
  }
  return out;
}

// One of the left hand's tracks: the notes it holds on its channel.
class BassTrack {
 public:
  BassTrack(int channel, int instrument, const char* name)
      : nibble_(nibbleOf(channel)), name_(name) {
    program(0, instrument);
  }
  void program(std::uint32_t tick, int instrument) {
    if (!midi::isInstrument(instrument)) return;
    track_.events.push_back(
        midi::channelEvent(tick, 0xC0 | nibble_, static_cast<std::uint8_t>(instrument - 1)));
  }
  void release(std::uint32_t tick) {
    for (const int note : held_) {
      track_.events.push_back(
          midi::channelEvent(tick, 0x80 | nibble_, static_cast<std::uint8_t>(note), 0));
    }
    held_.clear();
  }
  void strike(std::uint32_t tick, const std::vector<int>& notes) {
    release(tick);
    for (const int note : notes) {
      track_.events.push_back(midi::channelEvent(tick, 0x90 | nibble_,
                                                 static_cast<std::uint8_t>(note),
                                                 static_cast<std::uint8_t>(midi::kStrikeVelocity)));
    }
    held_ = notes;
    sounded_ = sounded_ || !notes.empty();
  }
  void appendTo(std::vector<midi::SmfTrack>& tracks, std::uint32_t end) const {
    if (!sounded_) return;
    tracks.push_back(track_);
    const std::string name = name_;
    tracks.back().events.insert(
        tracks.back().events.begin(),
        midi::metaEvent(0, midi::kMetaTrackName, {name.begin(), name.end()}));
    tracks.back().endTick = end;
  }

 private:
  std::uint8_t nibble_;
  const char* name_;
  midi::SmfTrack track_;
  std::vector<int> held_;
  bool sounded_ = false;
};

}  // namespace

midi::Smf exportMidi(const std::vector<Step>& steps, int stepCount,
                     const accordion::ButtonNotes& notes, int tempo, int instrument,
                     const accordion::BassLayout* bass) {
  const auto soundsBass = [bass](const Step& s) {
    const BassSound b = bassSoundOf(s, *bass);
    return (s.kind == StepKind::Chord || s.kind == StepKind::PauseMute) &&
           (!b.bass.empty() || !b.chord.empty());
  };
  const bool withBass = bass && std::any_of(steps.begin(), steps.end(), soundsBass);
  Player player;
  player.setTempo(tempo);
  player.setTempoOffset(100);
  player.loadRecord(steps, stepCount);
  player.setMode(PlayMode::Single);
  player.start();

  VoiceTracks voices(instrument, withBass);
  BassTrack bassNotes(kExportBassChannel, instrument, kBassTrackName);
  BassTrack bassChords(kExportChordChannel, instrument, kChordTrackName);
  std::uint32_t tick = 0;
  player.next();  // the first tick passes the start position
  for (int guard = 0; guard < kPlayPositions + 1; ++guard) {
    const Tick t = player.next();
    if (t.position == 0) break;  // back at the start: one pass is done
    for (const InstrumentChange& change : t.instruments) {
      for (int k = 1; k <= kMaxVoices; ++k) voices.program(tick, k, change.number);
      bassNotes.program(tick, change.number);
      bassChords.program(tick, change.number);
    }
    switch (t.kind) {
      case Tick::Kind::Chord:
        for (int k = 1; k <= kMaxVoices; ++k) {
          const auto& voice = t.step.voices[static_cast<std::size_t>(k - 1)];
          const int note = voice && *voice >= 0 && *voice < accordion::kButtonCount
                               ? notes[static_cast<std::size_t>(*voice)]
                               : -1;
          if (note >= 0) {
            voices.strike(tick, k, note);
          } else if (!voice) {
            voices.release(tick, k);
          }
        }
        if (withBass) {
          const BassSound b = bassSoundOf(t.step, *bass);
          bassNotes.strike(tick, b.bass);
          bassChords.strike(tick, b.chord);
        }
        break;
      case Tick::Kind::PauseMute:
        // The treble falls silent; the bass the pause holds, if any, sounds as playback has it.
        voices.releaseAll(tick);
        if (withBass) {
          const BassSound b = bassSoundOf(t.step, *bass);
          bassNotes.strike(tick, b.bass);
          bassChords.strike(tick, b.chord);
        } else {
          bassNotes.release(tick);
          bassChords.release(tick);
        }
        break;
      default:
        break;
    }
    tick += kExportDivision;
  }
  voices.releaseAll(tick);
  bassNotes.release(tick);
  bassChords.release(tick);

  midi::Smf smf;
  smf.format = 1;
  smf.division = kExportDivision;
  midi::SmfTrack tempoTrack;
  tempoTrack.events.push_back(
      midi::tempoEvent(0, static_cast<std::uint32_t>(player.tickInterval()) * 1000));
  tempoTrack.endTick = tick;
  smf.tracks.push_back(std::move(tempoTrack));
  for (midi::SmfTrack& t : voices.soundingTracks(tick)) smf.tracks.push_back(std::move(t));
  bassNotes.appendTo(smf.tracks, tick);
  bassChords.appendTo(smf.tracks, tick);
  return smf;
}

std::vector<Step> stepsOf(const Record& record) {
  std::vector<Step> steps;
  steps.reserve(record.steps.size());
  for (const RecordStep& s : record.steps) steps.push_back(Step::fromColumns(s));
  for (const auto& [index, bass] : record.bass.steps) {
    if (index >= 0 && index < static_cast<int>(steps.size()))
      steps[static_cast<std::size_t>(index)].bass = bass;
  }
  return steps;
}

}  // namespace zondrel::records
