/*
 * Drives the two left-hand voices over the shared output. sound() releases what the voice held,
 * sends a program change and note-ons on the voice's channel, then stores the notes with the
 * output's close count.
 */
#include "midi/BassVoices.h"

#include "midi/MidiConstants.h"
#include "midi/VoiceWords.h"

namespace zondrel::midi {

namespace {

std::int16_t word(int value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

void BassVoices::sound(BassVoice voice, const std::vector<int>& notes, int instrument) {
  release(voice);
  const int n = nibble(voice);
  out_.SendShortMessage(word(kProgramChange + n), word(instrument - kLowestInstrument), 0);
  for (const int note : notes) {
    out_.SendShortMessage(word(kNoteOn + n), word(note), word(kStrikeVelocity));
  }
  held_[index(voice)] = notes;
  soundedAtClose_[index(voice)] = out_.closeCount();
}

std::vector<int> BassVoices::held(BassVoice voice) const {
  // A close since the notes sounded has already silenced them, so release() then sends no
  // note-offs and only clears the list.
  if (soundedAtClose_[index(voice)] != out_.closeCount()) return {};
  return held_[index(voice)];
}

void BassVoices::release(BassVoice voice) {
  const int n = nibble(voice);
  for (const int note : held(voice)) {
    out_.SendShortMessage(word(kNoteOff + n), word(note), word(kReleaseVelocity));
  }
  held_[index(voice)].clear();
}

void BassVoices::releaseAll() {
  release(BassVoice::Bass);
  release(BassVoice::Chord);
}

}  // namespace zondrel::midi
