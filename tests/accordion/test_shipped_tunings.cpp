#include <gtest/gtest.h>

#include "accordion/Grid.h"
#include "accordion/NoteTable.h"
#include "text/TextFile.h"

using namespace zondrel;
using accordion::gridPlace;

namespace {

// G-C-F on the 11/12/11 grid, MIDI notes by group (pull, push), column (left G row, middle C
// row, right F row) and position from the top. Every other tuning is an exact transposition.
const std::vector<int> kGcf[2][3] = {
    {{50, 54, 57, 60, 64, 66, 69, 72, 76, 78, 81},
     {53, 55, 59, 62, 65, 67, 71, 74, 77, 81, 83, 86},
     {58, 60, 64, 67, 70, 72, 76, 79, 82, 86, 88}},
    {{47, 50, 55, 59, 62, 67, 71, 74, 79, 83, 86},
     {48, 52, 55, 60, 64, 67, 72, 76, 79, 84, 88, 91},
     {53, 57, 60, 65, 69, 72, 77, 81, 84, 89, 93}},
};

// Pitch class of a two-character note name: "C ", "F#", "Bb", "Eb", "Ab", "C#", "G#".
int pitchClass(const QString& name) {
  static const QString letters = QStringLiteral("C D EF G A B");
  int pc = static_cast<int>(letters.indexOf(name.at(0)));
  if (pc < 0) return -1;
  if (name.at(1) == u'#') pc += 1;
  if (name.at(1) == u'b') pc -= 1;
  return (pc + 12) % 12;
}

}  // namespace

TEST(ShippedTunings, EveryNoteAndNameMatchesTheReference) {
  const struct {
    const char* file;
    int offset;
  } tunings[] = {{"Notes_G-C-F.txt", 0},
                 {"Notes_A-D-G.txt", 2},
                 {"Notes_Bb-Eb-Ab.txt", 3},
                 {"Notes_F-Bb-Eb.txt", -2},
                 {"Notes_C-F-Bb.txt", 5}};
  for (const auto& t : tunings) {
    SCOPED_TRACE(t.file);
    const auto lines = text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Notes/") +
                                           QString::fromLatin1(t.file));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), accordion::kTableLines);
    const auto r = accordion::parseNoteTable(*lines, accordion::NoteTable{});
    ASSERT_TRUE(r.table) << r.problem.toStdString();
    for (int button = 0; button < accordion::kButtonCount; ++button) {
      const auto p = gridPlace(button);
      const int expected = kGcf[p.group][p.column][static_cast<std::size_t>(p.position)] + t.offset;
      const auto slot = static_cast<std::size_t>(button);
      EXPECT_EQ(r.table->notes[slot].toInt(), expected) << "button " << button;
      ASSERT_EQ(r.table->names[slot].size(), 2) << "button " << button;
      EXPECT_EQ(pitchClass(r.table->names[slot]), expected % 12)
          << "button " << button << " named " << r.table->names[slot].toStdString();
    }
  }
}
