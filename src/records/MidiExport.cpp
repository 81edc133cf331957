#include "records/MidiExport.h"

#include <array>
#include <string>

#include "midi/VoiceWords.h"
#include "records/Player.h"

namespace zondrel::records {

namespace {

std::uint8_t channelOf(int voice) {
  return static_cast<std::uint8_t>(midi::kChannelNibbleBase + voice);
}

class VoiceTracks {
 public:
  explicit VoiceTracks(int instrument) {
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
};

}  // namespace

midi::Smf exportMidi(const std::vector<Step>& steps, int stepCount,
                     const accordion::ButtonNotes& notes, int tempo, int instrument) {
  Player player;
  player.setTempo(tempo);
  player.setTempoOffset(100);
  player.loadRecord(steps, stepCount);
  player.setMode(PlayMode::Single);
  player.start();

  VoiceTracks voices(instrument);
  std::uint32_t tick = 0;
  player.next();  // the first tick passes the start position
  for (int guard = 0; guard < kPlayPositions + 1; ++guard) {
    const Tick t = player.next();
    if (t.position == 0) break;  // back at the start: one pass is done
    for (const InstrumentChange& change : t.instruments)
      for (int k = 1; k <= kMaxVoices; ++k) voices.program(tick, k, change.number);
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
        break;
      case Tick::Kind::PauseMute:
        voices.releaseAll(tick);
        break;
      default:
        break;
    }
    tick += kExportDivision;
  }
  voices.releaseAll(tick);

  midi::Smf smf;
  smf.format = 1;
  smf.division = kExportDivision;
  midi::SmfTrack tempoTrack;
  tempoTrack.events.push_back(
      midi::tempoEvent(0, static_cast<std::uint32_t>(player.tickInterval()) * 1000));
  tempoTrack.endTick = tick;
  smf.tracks.push_back(std::move(tempoTrack));
  for (midi::SmfTrack& t : voices.soundingTracks(tick)) smf.tracks.push_back(std::move(t));
  return smf;
}

}  // namespace zondrel::records
