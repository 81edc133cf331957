#include "records/MidiImport.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "records/Player.h"

namespace zondrel::records {

namespace {

constexpr double kChordWindowMs = 30;
constexpr int kDrumChannel = 9;
constexpr int kMaxNotices = 8;
constexpr int kTempoOffset = 100;
constexpr int kDefaultTempo = 4500;

// Milliseconds from file ticks through the tempo changes of all tracks.
class TempoMap {
 public:
  explicit TempoMap(const midi::Smf& smf) : division_(smf.division) {
    for (const midi::SmfTrack& t : smf.tracks)
      for (const midi::SmfEvent& e : t.events)
        if (e.isMeta() && e.metaType == midi::kMetaTempo && e.data.size() == 3)
          changes_[e.tick] = (e.data[0] << 16) | (e.data[1] << 8) | e.data[2];
  }
  double ms(std::uint32_t tick) const {
    if (division_ & 0x8000) {
      const int fps = -static_cast<std::int8_t>(division_ >> 8);
      const int perFrame = division_ & 0xFF;
      return fps > 0 && perFrame > 0 ? tick * 1000.0 / (fps * perFrame) : 0;
    }
    double ms = 0;
    std::uint32_t at = 0;
    double usPerQuarter = 500000;
    for (const auto& [when, tempo] : changes_) {
      if (when >= tick) break;
      ms += (when - at) * usPerQuarter / 1000.0 / division_;
      at = when;
      usPerQuarter = tempo > 0 ? tempo : usPerQuarter;
    }
    return ms + (tick - at) * usPerQuarter / 1000.0 / division_;
  }

 private:
  std::uint16_t division_;
  std::map<std::uint32_t, std::uint32_t> changes_;
};

void collectNotes(const midi::SmfTrack& track, const TempoMap& tempo, bool byChannel,
                  int trackNumber, std::map<int, MidiPart>& parts) {
  // Sounding notes per channel and pitch, the earliest first.
  std::map<std::pair<int, int>, std::vector<std::uint32_t>> sounding;
  auto partOf = [&](int channel) -> MidiPart& {
    MidiPart& p = parts[byChannel ? channel + 1 : trackNumber];
    p.number = byChannel ? channel + 1 : trackNumber;
    if (channel == kDrumChannel) p.drums = true;
    return p;
  };
  auto end = [&](int channel, int pitch, std::uint32_t start, std::uint32_t stop) {
    partOf(channel).notes.push_back({tempo.ms(start), tempo.ms(stop), pitch});
  };
  for (const midi::SmfEvent& e : track.events) {
    if (!e.isChannel() || e.data.size() < 2) continue;
    const bool on = e.kind() == 0x90 && e.data[1] > 0;
    const bool off = e.kind() == 0x80 || (e.kind() == 0x90 && e.data[1] == 0);
    if (!on && !off) continue;
    auto& starts = sounding[{e.channel(), e.data[0]}];
    if (on) {
      starts.push_back(e.tick);
    } else if (!starts.empty()) {
      end(e.channel(), e.data[0], starts.front(), e.tick);
      starts.erase(starts.begin());
    }
  }
  const std::uint32_t last =
      std::max(track.endTick, track.events.empty() ? 0 : track.events.back().tick);
  for (const auto& [key, starts] : sounding)
    for (std::uint32_t s : starts) end(key.first, key.second, s, last);
}

struct Group {
  std::vector<int> pitches;
  double startMs = 0;
  double endMs = 0;
};

std::vector<Group> groupOnsets(const std::vector<TimedNote>& notes) {
  std::vector<Group> groups;
  for (const TimedNote& n : notes) {
    if (groups.empty() || n.startMs - groups.back().startMs >= kChordWindowMs) {
      groups.push_back({{}, n.startMs, n.endMs});
    }
    groups.back().pitches.push_back(n.pitch);
    groups.back().endMs = std::max(groups.back().endMs, n.endMs);
  }
  return groups;
}

QString twoDigits(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<MidiPart> midiParts(const midi::Smf& smf) {
  const TempoMap tempo(smf);
  const bool byChannel = smf.tracks.size() == 1;
  std::map<int, MidiPart> parts;
  for (std::size_t i = 0; i < smf.tracks.size(); ++i)
    collectNotes(smf.tracks[i], tempo, byChannel, static_cast<int>(i) + 1, parts);
  std::vector<MidiPart> out;
  for (auto& [number, part] : parts) {
    std::stable_sort(part.notes.begin(), part.notes.end(),
                     [](const TimedNote& a, const TimedNote& b) { return a.startMs < b.startMs; });
    out.push_back(std::move(part));
  }
  return out;
}

int melodyPart(const std::vector<MidiPart>& parts) {
  std::size_t fullest = 0;
  for (const MidiPart& p : parts)
    if (!p.drums) fullest = std::max(fullest, p.notes.size());
  int best = -1;
  double bestMean = -1;
  for (const MidiPart& p : parts) {
    if (p.drums || p.notes.empty() || p.notes.size() * 4 < fullest) continue;
    double sum = 0;
    for (const TimedNote& n : p.notes) sum += n.pitch;
    const double mean = sum / static_cast<double>(p.notes.size());
    if (mean > bestMean) {
      bestMean = mean;
      best = p.number;
    }
  }
  return best;
}

int fittingTempoPercent(const std::vector<TimedNote>& notes) {
  const std::vector<Group> groups = groupOnsets(notes);
  const double shortestTick = 5000 + kTempoOffset - kMaxTempo;
  double tick = 5000 + kTempoOffset - kDefaultTempo;
  bool found = false;
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const double gap = groups[i].startMs - groups[i - 1].startMs;
    if (gap < shortestTick) continue;
    tick = found ? std::min(tick, gap) : gap;
    found = true;
  }
  const double tempo = 5000 + kTempoOffset - tick;
  return std::clamp(static_cast<int>(std::lround(tempo / 50)), 0, 100);
}

MidiImportResult importMidi(const midi::Smf& smf, const accordion::NoteTable& table,
                            const QString& noteTableFile, const QString& comment,
                            const MidiImportOptions& options) {
  MidiImportResult r;
  const std::vector<MidiPart> parts = midiParts(smf);
  const int wanted = options.track ? *options.track : melodyPart(parts);
  const auto part = std::find_if(parts.begin(), parts.end(),
                                 [&](const MidiPart& p) { return p.number == wanted; });
  if (part == parts.end() || part->notes.empty()) {
    if (options.track) {
      r.problem =
          QStringLiteral("%1 %2 holds no notes")
              .arg(smf.tracks.size() == 1 ? QStringLiteral("channel") : QStringLiteral("track"))
              .arg(*options.track);
    } else {
      r.problem = QStringLiteral("the file holds no notes");
    }
    return r;
  }
  r.track = part->number;
  r.notes = static_cast<int>(part->notes.size());
  r.tempoPercent = options.tempoPercent ? std::clamp(*options.tempoPercent, 0, 100)
                                        : fittingTempoPercent(part->notes);
  const double tickMs = 5000 + kTempoOffset - r.tempoPercent * 50;

  const std::vector<Group> groups = groupOnsets(part->notes);
  std::vector<int> at(groups.size());
  std::vector<int> until(groups.size());
  int moved = 0;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    int q = static_cast<int>(std::lround(groups[i].startMs / tickMs));
    if (i > 0 && q <= at[i - 1]) {
      q = at[i - 1] + 1;
      ++moved;
    }
    at[i] = q;
    until[i] = std::max(q + 1, static_cast<int>(std::lround(groups[i].endMs / tickMs)));
  }
  if (moved > 0) {
    r.notices << QStringLiteral(
                     "%1 onsets fell on a tick already taken and moved to the next; a "
                     "higher tempo keeps them apart")
                     .arg(moved);
  }

  // The tune's usual time from one onset to the next, in ticks.
  std::vector<int> gaps;
  for (std::size_t i = 1; i < groups.size(); ++i) gaps.push_back(at[i] - at[i - 1]);
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
  const int usualGap = gaps.empty() ? 1 : gaps[gaps.size() / 2];
  std::vector<accordion::ChoiceEvent> events;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    // After a rest, or a note twice as long as the usual one, the bellows turn at little cost.
    const bool fresh =
        i > 0 && (until[i - 1] < at[i] || at[i] - at[i - 1] >= 2 * std::max(usualGap, 1));
    events.push_back({groups[i].pitches, fresh});
  }
  const accordion::ButtonNotes notes = accordion::buttonNotesOf(table);
  r.choice = accordion::chooseButtons(notes, events);
  r.firstButtonBellowsChanges = accordion::firstButtonChoice(notes, events).bellowsChanges;
  if (r.choice.transposition != 0) {
    r.notices << QStringLiteral("Transposed by %1 semitones so that every note is on a button")
                     .arg(r.choice.transposition);
  }

  Record record;
  record.noteTableFile = noteTableFile;
  if (!comment.isEmpty()) record.comment = comment;
  int reduced = 0;
  bool cut = false;
  auto add = [&](const RecordStep& s) {
    if (static_cast<int>(record.steps.size()) >= kMaxFileSteps) {
      cut = true;
      return;
    }
    record.steps.push_back(s);
  };
  for (std::size_t i = 0; i < groups.size() && !cut; ++i) {
    const accordion::ChosenGrip& grip = r.choice.grips[i];
    if (!grip.droppedPitches.empty()) {
      if (reduced < kMaxNotices) {
        QStringList dropped;
        for (int p : grip.droppedPitches) dropped << QString::number(p);
        r.notices << QStringLiteral(
                         "Step %1: note %2 left out, no bellows direction holds it "
                         "with the rest of the chord")
                         .arg(record.steps.size() + 1)
                         .arg(dropped.join(QStringLiteral(", ")));
      }
      ++reduced;
    }
    if (grip.buttons.empty()) {
      add({kPauseMute, kPauseMute});
    } else {
      RecordStep s;
      for (int b : grip.buttons) {
        s.buttons += twoDigits(b) + QLatin1Char('/');
        s.notes += table.names[static_cast<std::size_t>(b)] + QLatin1Char('/');
      }
      add(s);
    }
    const int next = i + 1 < groups.size() ? at[i + 1] : until[i] + 1;
    for (int t = at[i] + 1; t < next; ++t)
      add(t < until[i] ? RecordStep{kPausePlay, kPausePlay} : RecordStep{kPauseMute, kPauseMute});
  }
  if (reduced > kMaxNotices)
    r.notices << QStringLiteral("%1 more chords were reduced").arg(reduced - kMaxNotices);
  if (cut) {
    r.notices << QStringLiteral("The tune was cut after %1 steps, the most a record holds")
                     .arg(kMaxFileSteps);
  }
  record.stepCount = static_cast<int>(record.steps.size()) + 1;
  r.record = std::move(record);
  return r;
}

}  // namespace zondrel::records
