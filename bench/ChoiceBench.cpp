#include "ChoiceBench.h"

#include <algorithm>
#include <random>
#include <set>

#include "Table.h"
#include "accordion/ButtonChoice.h"
#include "text/TextFile.h"

namespace zondrel::bench {

namespace {

// A random walk over the notes the tuning has, a three-note chord on every sixth onset.
std::vector<accordion::ChoiceEvent> walk(const accordion::ButtonNotes& notes, int count) {
  std::set<int> have;
  for (int n : notes)
    if (n >= 60 && n <= 88) have.insert(n);
  const std::vector<int> pitches(have.begin(), have.end());
  std::mt19937 random(1);
  std::vector<accordion::ChoiceEvent> events;
  int at = static_cast<int>(pitches.size()) / 2;
  for (int i = 0; i < count; ++i) {
    at = std::clamp(at + static_cast<int>(random() % 7) - 3, 2,
                    static_cast<int>(pitches.size()) - 1);
    const int p = pitches[static_cast<std::size_t>(at)];
    accordion::ChoiceEvent e{{p}, random() % 8 == 0};
    if (i % 6 == 5)
      e.pitches = {p, pitches[static_cast<std::size_t>(at - 1)],
                   pitches[static_cast<std::size_t>(at - 2)]};
    events.push_back(std::move(e));
  }
  return events;
}

}  // namespace

void benchButtonChoice(const QString& shippedRoot) {
  const auto lines = text::readTextLines(shippedRoot + QStringLiteral("/Notes/Notes_G-C-F.txt"));
  const auto table = lines ? accordion::parseNoteTable(*lines, {}).table : std::nullopt;
  if (!table) {
    row("button choice, 2,000 notes", QStringLiteral("no G-C-F table"), "");
    return;
  }
  const accordion::ButtonNotes notes = accordion::buttonNotesOf(*table);
  std::vector<accordion::ChoiceEvent> events = walk(notes, 2000);
  std::vector<double> plain, shifted;
  int changes = 0, firstChanges = 0;
  for (int round = 0; round < 9; ++round) {
    const auto t0 = Clock::now();
    const accordion::ButtonChoice c = accordion::chooseButtons(notes, events);
    plain.push_back(msSince(t0));
    changes = c.bellowsChanges;
  }
  firstChanges = accordion::firstButtonChoice(notes, events).bellowsChanges;
  // A semitone up, most notes fall on no button: every transposition is tried.
  for (auto& e : events)
    for (int& p : e.pitches) ++p;
  for (int round = 0; round < 5; ++round) {
    const auto t0 = Clock::now();
    accordion::chooseButtons(notes, events);
    shifted.push_back(msSince(t0));
  }
  row("button choice, 2,000 notes (G-C-F)", spread(stats(plain)), "<= 100 ms");
  row("  the same a semitone up (transposed back)", spread(stats(shifted)), "<= 1 s");
  note(QStringLiteral("bellows changes: %1 whole-tune, %2 note by note (first button)")
           .arg(changes)
           .arg(firstChanges));
}

}  // namespace zondrel::bench
