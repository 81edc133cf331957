/*
 * Tracks the note each of the four chord voices holds and sends the note-off, program-change and
 * note-on words that change it. Every message goes to channel nibble kChannelNibbleBase plus an
 * offset. Voice k uses offset k, and keyboard play uses offset 0. The held notes in notes_ are
 * what release and stopAll later switch off, so the order in which strike and changeKeyboardChord
 * update them matters.
 */
#include "midi/Voices.h"

#include "midi/MidiConstants.h"

namespace zondrel::midi {

namespace {

std::int16_t word(int value) {
  return static_cast<std::int16_t>(value);
}

}  // namespace

// Maps voices 1 to 4 to their own index and anything else to 0. Slot 0 is never read or written,
// so note() answers 0 for a voice out of range.
std::size_t Voices::slot(int voice) {
  return voice >= 1 && voice <= kVoiceCount ? static_cast<std::size_t>(voice) : 0;
}

int Voices::note(int voice) const {
  return slot(voice) == 0 ? 0 : notes_[slot(voice)];
}

void Voices::setNote(int voice, int note) {
  if (slot(voice) != 0) notes_[slot(voice)] = note;
}

void Voices::noteOn(int channel, int note, int velocity) {
  // The offset is added to the status: offset 2 lands on channel nibble 3.
  out_.SendShortMessage(word(kNoteOn + kChannelNibbleBase + channel), word(note), word(velocity));
}

void Voices::noteOff(int channel, int note) {
  out_.SendShortMessage(word(kNoteOff + kChannelNibbleBase + channel), word(note),
                        word(kReleaseVelocity));
}

void Voices::programChange(int channel, int instrument) {
  // An instrument outside 1..128 gives a program MidiOut refuses to send.
  out_.SendShortMessage(word(kProgramChange + kChannelNibbleBase + channel),
                        word(instrument - kLowestInstrument), 0);
}

void Voices::playnote(int channel, int note, int instrument) {
  noteOff(channel, kClearingNote);
  programChange(channel, instrument);
  noteOn(channel, note, kStrikeVelocity);
}

void Voices::release(int voice) {
  noteOff(voice, note(voice));
}

void Voices::stopAll() {
  for (int voice = 1; voice <= kVoiceCount; ++voice) release(voice);
}

void Voices::strike(int voice, int note, int instrument) {
  // Releases first: the note-off has to use the old held note before setNote replaces it, or the
  // old note would keep sounding.
  release(voice);
  playnote(voice, note, instrument);
  setNote(voice, note);
}

void Voices::changeKeyboardChord(const std::array<std::optional<int>, kVoiceCount>& notes,
                                 int instrument, bool restrike) {
  // Clears every held note on offset 0 before any new note sounds, so notes shared by the old and
  // new chord are restruck.
  for (int voice = 1; voice <= kVoiceCount; ++voice) {
    programChange(0, instrument);
    noteOff(0, note(voice));
  }
  int last = -1;
  for (int voice = 1; voice <= kVoiceCount; ++voice) {
    const auto& n = notes[static_cast<std::size_t>(voice - 1)];
    if (!n) continue;
    playnote(0, *n, instrument);
    setNote(voice, *n);
    last = *n;
  }
  // last starts at -1, so a chord with every voice silent, or a last note of 0 or below, restrikes
  // nothing.
  if (!restrike || last <= 0) return;
  programChange(0, instrument);
  programChange(0, instrument);
  noteOn(0, last, kReleaseVelocity);
  programChange(0, instrument);
  noteOn(0, last, kStrikeVelocity);
}

}  // namespace zondrel::midi
