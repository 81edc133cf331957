/*
 * Turns a tick number into a wood-block click and sends it on the percussion channel as a note-on
 * followed at once by its note-off.
 */
#include "midi/Metronome.h"

#include <algorithm>

#include "midi/MidiConstants.h"

namespace zondrel::midi {

Click Metronome::clickAt(int tick) const {
  // An accentEvery below 1 counts as 1, so the modulo below never divides by zero.
  const int every = std::max(accentEvery, 1);
  const int loud = std::clamp(volume, 0, kMaxDataValue);
  if (tick % every == 0) return {kWoodBlockHigh, loud};
  // Unaccented clicks take two thirds of the accent velocity: 100 gives 66.
  return {kWoodBlockLow, loud * 2 / 3};
}

std::optional<Click> Metronome::tickClick(int tick) const {
  if (!on) return std::nullopt;
  return clickAt(tick);
}

void Metronome::send(MidiOut& out, const Click& click) {
  if (click.velocity <= 0) return;
  const auto status = [](std::uint8_t kind) {
    return static_cast<std::int16_t>(kind + kPercussionChannel);
  };
  out.SendShortMessage(status(kNoteOn), static_cast<std::int16_t>(click.note),
                       static_cast<std::int16_t>(click.velocity));
  out.SendShortMessage(status(kNoteOff), static_cast<std::int16_t>(click.note), 0);
}

}  // namespace zondrel::midi
