#include <gtest/gtest.h>

#include <tuple>

#include "TableSteps.h"
#include "accordion/BassLayout.h"
#include "midi/Smf.h"
#include "records/MidiExport.h"
#include "records/RecordFile.h"
#include "records/Step.h"
#include "text/TextFile.h"

using namespace zondrel;
using namespace zondrel::records;

namespace {

using test::chord;
using test::gcfTable;

Step withBass(Step s, bool push, std::vector<int> buttons) {
  s.bass = BassStep{push, std::move(buttons)};
  return s;
}

// (start tick, end tick, channel 1..16, note) of every note of a file, in the order they start.
using Note = std::tuple<std::uint32_t, std::uint32_t, int, int>;
std::vector<Note> notesOf(const midi::Smf& smf) {
  std::vector<Note> out;
  for (const midi::SmfTrack& t : smf.tracks) {
    for (std::size_t i = 0; i < t.events.size(); ++i) {
      const midi::SmfEvent& on = t.events[i];
      if (!on.isChannel() || on.kind() != 0x90 || on.data[1] == 0) continue;
      for (std::size_t j = i + 1; j < t.events.size(); ++j) {
        const midi::SmfEvent& off = t.events[j];
        if (off.isChannel() && off.channel() == on.channel() &&
            (off.kind() == 0x80 || (off.kind() == 0x90 && off.data[1] == 0)) &&
            off.data[0] == on.data[0]) {
          out.emplace_back(on.tick, off.tick, on.channel() + 1, on.data[0]);
          break;
        }
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

midi::Smf throughFile(const midi::Smf& smf) {
  const auto back = midi::readSmf(midi::writeSmf(smf));
  EXPECT_TRUE(back.smf) << back.problem;
  return back.smf ? *back.smf : midi::Smf{};
}

}  // namespace

TEST(BassExport, BassAndChordTracksKeepTheStepsTiming) {
  const accordion::NoteTable t = gcfTable();
  const accordion::ButtonNotes notes = accordion::buttonNotesOf(t);
  const accordion::BassLayout alpine = accordion::alpineLayout();
  // Alpine on G-C-F: button 1 is the G chord on push and D on pull, button 2 the G bass on push
  // and D on pull, button 4 the C bass on push.
  const std::vector<Step> steps = {
      withBass(chord({44}, t), true, {2}),
      withBass(chord({38}, t), true, {1}),
      Step::pauseRing(),                        // the chord rings on
      withBass(chord({13}, t), false, {2, 1}),  // bass and chord together
      chord({13}, t),                           // no bass: both end
      withBass(chord({13}, t), false, {2}),
      Step::pauseMute(),
      Step::instrumentChange(41, QStringLiteral("Violin")),
      withBass(chord({38}, t), true, {2, 4}),   // two basses: the last one sounds
      withBass(Step::pauseMute(), false, {6}),  // the bass alone: the C bass on pull
  };
  const midi::Smf smf =
      throughFile(exportMidi(steps, static_cast<int>(steps.size()) + 1, notes, 4500, 22, &alpine));
  constexpr std::uint32_t q = kExportDivision;
  std::vector<Note> bass;
  std::vector<Note> treble;
  for (const Note& n : notesOf(smf))
    (std::get<2>(n) == kExportBassChannel || std::get<2>(n) == kExportChordChannel ? bass : treble)
        .push_back(n);
  const std::vector<Note> expectedBass = {
      {0, q, 2, 43},         {0, q, 2, 55},                                 // G bass, doubled
      {q, 3 * q, 3, 55},     {q, 3 * q, 3, 59},     {q, 3 * q, 3, 62},      // G chord rings
      {3 * q, 4 * q, 2, 38}, {3 * q, 4 * q, 2, 50},                         // D bass
      {3 * q, 4 * q, 3, 50}, {3 * q, 4 * q, 3, 54}, {3 * q, 4 * q, 3, 57},  // D chord
      {5 * q, 6 * q, 2, 38}, {5 * q, 6 * q, 2, 50},                         // to the mute
      {7 * q, 8 * q, 2, 36}, {7 * q, 8 * q, 2, 48},                         // C bass
      {8 * q, 9 * q, 2, 36}, {8 * q, 9 * q, 2, 48},  // struck again by the pause that holds it
  };
  EXPECT_EQ(bass, expectedBass);
  // The treble keeps its timing; its first voice moves off the chord channel to channel 1.
  const std::vector<Note> expectedTreble = {
      {0, q, 1, notes[44]},         {q, 3 * q, 1, notes[38]},     {3 * q, 4 * q, 1, notes[13]},
      {4 * q, 5 * q, 1, notes[13]}, {5 * q, 6 * q, 1, notes[13]}, {7 * q, 8 * q, 1, notes[38]},
  };
  EXPECT_EQ(treble, expectedTreble);

  // Tempo, voice 1, then the named bass and chord tracks, each starting with the instrument
  // and changing it where the record does.
  ASSERT_EQ(smf.tracks.size(), 4u);
  const auto nameOf = [](const midi::SmfTrack& track) {
    const midi::SmfEvent& e = track.events.front();
    return e.isMeta() && e.metaType == midi::kMetaTrackName
               ? std::string(e.data.begin(), e.data.end())
               : std::string();
  };
  EXPECT_EQ(nameOf(smf.tracks[2]), "Bass");
  EXPECT_EQ(nameOf(smf.tracks[3]), "Chords");
  for (std::size_t k = 2; k < 4; ++k) {
    std::vector<std::pair<std::uint32_t, int>> programs;
    for (const midi::SmfEvent& e : smf.tracks[k].events)
      if (e.isChannel() && e.kind() == 0xC0) programs.emplace_back(e.tick, e.data[0]);
    EXPECT_EQ(programs, (std::vector<std::pair<std::uint32_t, int>>{{0, 21}, {7 * q, 40}})) << k;
    EXPECT_EQ(smf.tracks[k].endTick, smf.tracks[0].endTick);
  }
}

TEST(BassExport, WithoutASoundingBassTheFileIsTheTrebleAlone) {
  const accordion::NoteTable t = gcfTable();
  const accordion::ButtonNotes notes = accordion::buttonNotesOf(t);
  const accordion::BassLayout alpine = accordion::alpineLayout();
  const std::vector<Step> treble = {chord({38, 44}, t), Step::pauseRing(), chord({13}, t)};
  const midi::Smf plain = exportMidi(treble, 4, notes, 4500, 22);

  std::vector<Step> bassed = treble;
  bassed[0].bass = BassStep{true, {2}};
  std::vector<Step> offLayout = treble;
  offLayout[2].bass = BassStep{false, {alpine.count() + 1}};
  // No layout, a layout and no bass, a bass on no button of the layout.
  EXPECT_EQ(exportMidi(bassed, 4, notes, 4500, 22, nullptr), plain);
  EXPECT_EQ(exportMidi(treble, 4, notes, 4500, 22, &alpine), plain);
  EXPECT_EQ(exportMidi(offLayout, 4, notes, 4500, 22, &alpine), plain);
}

TEST(BassExport, ARecordsBassPartReachesItsSteps) {
  const auto lines = QStringList{QStringLiteral("Notes_G-C-F.txt"),
                                 QStringLiteral("13/"),
                                 QStringLiteral("A4/"),
                                 kPausePlay,
                                 QStringLiteral("44/"),
                                 QStringLiteral("C5/"),
                                 kEndMarker,
                                 QStringLiteral(" "),
                                 QStringLiteral("#BASS Bass_G-C-F_Alpine.txt"),
                                 QStringLiteral("3 +2 +1")};
  const RecordParseResult parsed = parseRecord(lines);
  ASSERT_TRUE(parsed.record) << parsed.problem.toStdString();
  const std::vector<Step> steps = stepsOf(*parsed.record);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_FALSE(steps[0].bass);
  EXPECT_FALSE(steps[1].bass);
  EXPECT_EQ(steps[2].bass, (BassStep{true, {2, 1}}));
  EXPECT_EQ(steps[2].columns.buttons, QStringLiteral("44/"));
}
