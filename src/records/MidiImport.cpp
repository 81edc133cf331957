#include "records/MidiImport.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <deque>
#include <map>
#include <set>
#include <span>

#include "records/Player.h"
#include "text/TextFile.h"

namespace zondrel::records {

namespace {

constexpr double kChordWindowMs = 30;
constexpr int kDrumChannel = 9;
constexpr int kMaxNotices = 8;
constexpr int kMaxListedNotes = 12;
constexpr int kTempoOffset = 100;
constexpr int kDefaultTempo = 4500;
constexpr std::uint32_t kDefaultMicrosecondsPerQuarter = 500000;
// A tick position this far out lies past every record; later ones are taken as this.
constexpr double kFarTick = 1e12;

// Milliseconds from file ticks through the tempo changes of some tracks: the changes in time
// order, each with the time at which it starts, so a lookup is a binary search.
class TempoMap {
 public:
  TempoMap(std::uint16_t division, std::span<const midi::SmfTrack> tracks) : division_(division) {
    if (division_ & 0x8000) {
      const int fps = midi::framesPerSecond(division_);
      const double frames = fps == 29 ? 30000.0 / 1001.0 : fps;
      const int perFrame = division_ & 0xFF;
      smpteMsPerTick_ = fps > 0 && perFrame > 0 ? 1000.0 / (frames * perFrame) : 0;
      return;
    }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> changes;
    for (const midi::SmfTrack& t : tracks) {
      for (const midi::SmfEvent& e : t.events) {
        if (!e.isMeta() || e.metaType != midi::kMetaTempo || e.data.size() != 3) continue;
        const std::uint32_t tempo = (e.data[0] << 16) | (e.data[1] << 8) | e.data[2];
        if (tempo > 0) changes.emplace_back(e.tick, tempo);
      }
    }
    // Of several changes at one tick the last, in track order, holds.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    segments_.push_back({0, 0, msPerTick(kDefaultMicrosecondsPerQuarter)});
    for (const auto& [tick, tempo] : changes) {
      Segment& last = segments_.back();
      if (tick == last.tick) {
        last.msPerTick = msPerTick(tempo);
      } else {
        segments_.push_back(
            {tick, last.ms + (tick - last.tick) * last.msPerTick, msPerTick(tempo)});
      }
    }
  }

  double ms(std::uint32_t tick) const {
    if (segments_.empty()) return tick * smpteMsPerTick_;
    const auto after =
        std::upper_bound(segments_.begin(), segments_.end(), tick,
                         [](std::uint32_t t, const Segment& s) { return t < s.tick; });
    const Segment& s = *(after - 1);
    return s.ms + (tick - s.tick) * s.msPerTick;
  }

 private:
  struct Segment {
    std::uint32_t tick;
    double ms;
    double msPerTick;
  };
  double msPerTick(std::uint32_t microsecondsPerQuarter) const {
    return microsecondsPerQuarter / 1000.0 / division_;
  }

  std::uint16_t division_;
  double smpteMsPerTick_ = 0;
  std::vector<Segment> segments_;
};

// Adds the notes of a track to its part, or to the part of each channel. Returns false when the
// progress asked to stop.
bool collectNotes(const midi::SmfTrack& track, const TempoMap& tempo, bool byChannel,
                  int trackNumber, std::map<int, MidiPart>& parts, midi::Progress* progress,
                  std::size_t& seen, std::size_t total) {
  // Sounding notes per channel and pitch, the earliest first.
  std::map<std::pair<int, int>, std::deque<std::uint32_t>> sounding;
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
    if (progress && ++seen % midi::kProgressEvery == 0) {
      if (progress->cancelled()) return false;
      progress->report(seen, total);
    }
    if (!e.isChannel() || e.data.size() < 2) continue;
    const bool on = e.kind() == 0x90 && e.data[1] > 0;
    const bool off = e.kind() == 0x80 || (e.kind() == 0x90 && e.data[1] == 0);
    if (!on && !off) continue;
    auto& starts = sounding[{e.channel(), e.data[0]}];
    if (on) {
      starts.push_back(e.tick);
    } else if (!starts.empty()) {
      end(e.channel(), e.data[0], starts.front(), e.tick);
      starts.pop_front();
    }
  }
  const std::uint32_t last =
      std::max(track.endTick, track.events.empty() ? 0 : track.events.back().tick);
  for (const auto& [key, starts] : sounding)
    for (std::uint32_t s : starts) end(key.first, key.second, s, last);
  return true;
}

// The notes that start together, each pitch once.
struct Group {
  std::vector<int> pitches;
  double startMs = 0;
  double endMs = 0;
  int notes = 0;  // with repeated pitches
};

// Walks the notes in time order, one onset at a time: the notes that start within the chord
// window of the first form one group.
class Onsets {
 public:
  explicit Onsets(const std::vector<TimedNote>& notes) : notes_(notes) {}

  bool atEnd() const { return next_ == notes_.size(); }
  // The start of the next group, which it passes.
  double skip() {
    const double start = notes_[next_].startMs;
    while (next_ < notes_.size() && notes_[next_].startMs - start < kChordWindowMs) ++next_;
    return start;
  }
  Group take() {
    Group g{{}, notes_[next_].startMs, notes_[next_].endMs, 0};
    std::bitset<256> inGroup;
    for (; next_ < notes_.size() && notes_[next_].startMs - g.startMs < kChordWindowMs; ++next_) {
      const TimedNote& n = notes_[next_];
      ++g.notes;
      const auto slot = static_cast<std::size_t>(n.pitch & 0xFF);
      if (!inGroup[slot]) {
        inGroup.set(slot);
        g.pitches.push_back(n.pitch);
      }
      g.endMs = std::max(g.endMs, n.endMs);
    }
    return g;
  }

 private:
  const std::vector<TimedNote>& notes_;
  std::size_t next_ = 0;
};

QString partName(const midi::Smf& smf, int number) {
  const QString kind = smf.tracks.size() == 1 ? QStringLiteral("channel")
                       : holdsPatterns(smf)   ? QStringLiteral("pattern")
                                              : QStringLiteral("track");
  return kind + QLatin1Char(' ') + QString::number(number);
}

// "61, 63, 66", at most kMaxListedNotes of them.
QString noteList(const std::set<int>& pitches) {
  QStringList names;
  for (int p : pitches) {
    if (names.size() == kMaxListedNotes) {
      names << QStringLiteral("...");
      break;
    }
    names << QString::number(p);
  }
  return names.join(QStringLiteral(", "));
}

QString twoDigits(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The onsets of a part on the ticks of a tempo, as far as a record reaches: an onset whose chord
// step would come after the last step a record holds is cut with all that follows.
struct Placement {
  std::vector<Group> groups;
  std::vector<std::int64_t> at;     // the tick of each onset
  std::vector<std::int64_t> until;  // the tick at which its notes end
  int moved = 0;                    // onsets moved off a tick already taken
  bool cut = false;
};

Placement placeOnsets(const std::vector<TimedNote>& notes, int tempoPercent) {
  const double tickMs = 5000 + kTempoOffset - tempoPercent * 50;
  const auto tickOf = [tickMs](double ms) {
    return static_cast<std::int64_t>(std::llround(std::clamp(ms / tickMs, 0.0, kFarTick)));
  };
  Placement p;
  std::int64_t steps = 0;
  for (Onsets onsets(notes); !onsets.atEnd();) {
    Group g = onsets.take();
    std::int64_t q = tickOf(g.startMs);
    if (!p.at.empty()) {
      if (q <= p.at.back()) {
        q = p.at.back() + 1;
        ++p.moved;
      }
      steps += q - p.at.back() - 1;  // the pauses before it
    }
    if (steps >= kMaxFileSteps) {
      p.cut = true;
      break;
    }
    p.at.push_back(q);
    p.until.push_back(std::max(q + 1, tickOf(g.endMs)));
    p.groups.push_back(std::move(g));
    ++steps;
  }
  // After the last onset kept, its note rings to its end and one step falls silent.
  if (!p.cut) p.cut = steps + (p.until.back() - p.at.back()) > kMaxFileSteps;
  return p;
}

// The buttons for the onsets kept, and how many notes they hold.
void chooseGrips(const Placement& placed, const accordion::ButtonNotes& notes,
                 MidiImportResult& r) {
  const std::vector<std::int64_t>& at = placed.at;
  const std::size_t kept = at.size();
  // The tune's usual time from one onset to the next, in ticks.
  std::vector<std::int64_t> gaps;
  for (std::size_t i = 1; i < kept; ++i) gaps.push_back(at[i] - at[i - 1]);
  std::nth_element(gaps.begin(), gaps.begin() + static_cast<long>(gaps.size() / 2), gaps.end());
  const std::int64_t usualGap = gaps.empty() ? 1 : std::max<std::int64_t>(gaps[gaps.size() / 2], 1);
  std::vector<accordion::ChoiceEvent> events;
  for (std::size_t i = 0; i < kept; ++i) {
    // After a rest, or a note twice as long as the usual one, the bellows turn at little cost.
    const bool fresh = i > 0 && (placed.until[i - 1] < at[i] || at[i] - at[i - 1] >= 2 * usualGap);
    events.push_back({placed.groups[i].pitches, fresh});
    r.notes += placed.groups[i].notes;
  }
  r.choice = accordion::chooseButtons(notes, events);
  r.firstButtonBellowsChanges = accordion::firstButtonChoice(notes, events).bellowsChanges;
}

bool onAButton(const accordion::ButtonNotes& notes, int pitch) {
  return std::find(notes.begin(), notes.end(), pitch) != notes.end();
}

// A note left out is either on no button at all, or on buttons of the other bellows direction
// than the rest of its chord; these are the first kind.
struct Dropped {
  std::set<int> pitches;  // as the file has them
  int count = 0;
  bool anyPlayed = false;
};

Dropped notesOnNoButton(const accordion::ButtonChoice& choice,
                        const accordion::ButtonNotes& notes) {
  Dropped d;
  for (const accordion::ChosenGrip& grip : choice.grips) {
    d.anyPlayed = d.anyPlayed || !grip.buttons.empty();
    for (int p : grip.droppedPitches) {
      if (onAButton(notes, p)) continue;
      d.pitches.insert(p - choice.transposition);
      ++d.count;
    }
  }
  return d;
}

// What the choice of part and transposition did to the tune.
void noteChoice(const midi::Smf& smf, const Dropped& dropped, MidiImportResult& r) {
  if (holdsPatterns(smf)) {
    r.notices << QStringLiteral(
                     "The file's %1 tracks are patterns played one after another (MIDI file "
                     "format 2); pattern %2 was taken")
                     .arg(smf.tracks.size())
                     .arg(r.track);
  }
  if (r.choice.transposition != 0) {
    r.notices << (dropped.pitches.empty()
                      ? QStringLiteral(
                            "Transposed by %1 semitones so that every note is on a button")
                      : QStringLiteral("Transposed by %1 semitones, which puts the most notes on a "
                                       "button"))
                     .arg(r.choice.transposition);
  }
  if (!dropped.pitches.empty()) {
    r.notices << QStringLiteral(
                     "%1 notes are on no button and were left out (notes %2 of the file); no "
                     "transposition within an octave puts every note on a button")
                     .arg(dropped.count)
                     .arg(noteList(dropped.pitches));
  }
}

RecordStep chordStep(const accordion::ChosenGrip& grip, const accordion::NoteTable& table) {
  if (grip.buttons.empty()) return {kPauseMute, kPauseMute};
  RecordStep s;
  for (int b : grip.buttons) {
    s.buttons += twoDigits(b) + QLatin1Char('/');
    s.notes += table.names[static_cast<std::size_t>(b)] + QLatin1Char('/');
  }
  return s;
}

// Notes of the grip that buttons of the other bellows direction would play.
QStringList bellowsConflicts(const accordion::ChosenGrip& grip,
                             const accordion::ButtonNotes& notes) {
  QStringList conflicts;
  for (int p : grip.droppedPitches)
    if (onAButton(notes, p)) conflicts << QString::number(p);
  return conflicts;
}

// The steps of the record: each onset its chord, then up to the next onset, or past the end of
// the last note, pauses ringing while the notes last, then silent.
Record recordOf(const Placement& placed, const accordion::ButtonChoice& choice,
                const accordion::ButtonNotes& notes, const accordion::NoteTable& table,
                QStringList& notices) {
  const std::vector<std::int64_t>& at = placed.at;
  const std::vector<std::int64_t>& until = placed.until;
  const std::size_t kept = at.size();
  Record record;
  int reduced = 0;
  auto room = [&record] { return kMaxFileSteps - static_cast<std::int64_t>(record.steps.size()); };
  for (std::size_t i = 0; i < kept; ++i) {
    const QStringList conflicts = bellowsConflicts(choice.grips[i], notes);
    if (!conflicts.isEmpty()) {
      if (reduced < kMaxNotices) {
        notices << QStringLiteral(
                       "Step %1: note %2 left out, no bellows direction holds it "
                       "with the rest of the chord")
                       .arg(record.steps.size() + 1)
                       .arg(conflicts.join(QStringLiteral(", ")));
      }
      ++reduced;
    }
    record.steps.push_back(chordStep(choice.grips[i], table));
    const std::int64_t next = i + 1 < kept ? at[i + 1] : until[i] + 1;
    const std::int64_t pauses = next - at[i] - 1;
    const std::int64_t ringing =
        std::clamp<std::int64_t>(std::min(until[i], next) - at[i] - 1, 0, pauses);
    for (std::int64_t t = std::min(ringing, room()); t > 0; --t)
      record.steps.push_back({kPausePlay, kPausePlay});
    for (std::int64_t t = std::min(pauses - ringing, room()); t > 0; --t)
      record.steps.push_back({kPauseMute, kPauseMute});
  }
  if (reduced > kMaxNotices)
    notices << QStringLiteral("%1 more chords were reduced").arg(reduced - kMaxNotices);
  return record;
}

}  // namespace

MidiFileRead readMidiFile(const QString& path, midi::Progress* progress) {
  MidiFileRead r;
  QString error;
  const auto bytes = text::readRegularFile(path, static_cast<qint64>(midi::kMaxSmfBytes), &error);
  if (!bytes) {
    r.problem = error;
    return r;
  }
  midi::SmfReadResult read =
      midi::readSmf({reinterpret_cast<const std::uint8_t*>(bytes->constData()),
                     static_cast<std::size_t>(bytes->size())},
                    progress);
  r.cancelled = read.cancelled;
  if (!read.smf && !read.cancelled) {
    r.problem = QStringLiteral("not a usable MIDI file: ") + QString::fromStdString(read.problem);
  }
  r.smf = std::move(read.smf);
  return r;
}

bool holdsPatterns(const midi::Smf& smf) {
  return smf.format == 2 && smf.tracks.size() > 1;
}

std::vector<MidiPart> midiParts(const midi::Smf& smf, midi::Progress* progress) {
  const bool patterns = holdsPatterns(smf);
  const std::optional<TempoMap> shared =
      patterns ? std::nullopt : std::optional<TempoMap>(std::in_place, smf.division, smf.tracks);
  const bool byChannel = smf.tracks.size() == 1;
  std::size_t total = 0;
  for (const midi::SmfTrack& t : smf.tracks) total += t.events.size();
  std::size_t seen = 0;
  std::map<int, MidiPart> parts;
  for (std::size_t i = 0; i < smf.tracks.size(); ++i) {
    const midi::SmfTrack& track = smf.tracks[i];
    std::optional<TempoMap> own;
    if (patterns) own.emplace(smf.division, std::span(&track, 1));
    if (!collectNotes(track, own ? *own : *shared, byChannel, static_cast<int>(i) + 1, parts,
                      progress, seen, total))
      return {};
  }
  if (progress) progress->report(total, total);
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
  const double shortestTick = 5000 + kTempoOffset - kMaxTempo;
  double tick = 5000 + kTempoOffset - kDefaultTempo;
  bool found = false;
  Onsets onsets(notes);
  for (double last = onsets.atEnd() ? 0 : onsets.skip(); !onsets.atEnd();) {
    const double start = onsets.skip();
    const double gap = start - last;
    last = start;
    if (gap < shortestTick) continue;
    tick = found ? std::min(tick, gap) : gap;
    found = true;
  }
  const double tempo = 5000 + kTempoOffset - tick;
  return std::clamp(static_cast<int>(std::lround(tempo / 50)), 0, 100);
}

int defaultPart(const midi::Smf& smf, const std::vector<MidiPart>& parts) {
  if (!holdsPatterns(smf)) return melodyPart(parts);
  for (const MidiPart& p : parts)
    if (!p.notes.empty()) return p.number;
  return -1;
}

MidiImportResult importMidi(const midi::Smf& smf, const accordion::NoteTable& table,
                            const QString& noteTableFile, const QString& comment,
                            const MidiImportOptions& options) {
  return importMidi(smf, midiParts(smf), table, noteTableFile, comment, options);
}

MidiImportResult importMidi(const midi::Smf& smf, const std::vector<MidiPart>& parts,
                            const accordion::NoteTable& table, const QString& noteTableFile,
                            const QString& comment, const MidiImportOptions& options) {
  MidiImportResult r;
  const int wanted = options.track ? *options.track : defaultPart(smf, parts);
  const auto part = std::find_if(parts.begin(), parts.end(),
                                 [&](const MidiPart& p) { return p.number == wanted; });
  if (part == parts.end() || part->notes.empty()) {
    r.problem = options.track ? QStringLiteral("%1 holds no notes").arg(partName(smf, wanted))
                              : QStringLiteral("the file holds no notes");
    return r;
  }
  r.track = part->number;
  r.tempoPercent = options.tempoPercent ? std::clamp(*options.tempoPercent, 0, 100)
                                        : fittingTempoPercent(part->notes);
  const Placement placed = placeOnsets(part->notes, r.tempoPercent);
  if (placed.moved > 0) {
    r.notices << QStringLiteral(
                     "%1 onsets fell on a tick already taken and moved to the next; a "
                     "higher tempo keeps them apart")
                     .arg(placed.moved);
  }
  const accordion::ButtonNotes notes = accordion::buttonNotesOf(table);
  chooseGrips(placed, notes, r);
  const Dropped dropped = notesOnNoButton(r.choice, notes);
  if (!dropped.anyPlayed) {
    r.problem = QStringLiteral(
                    "no note of %1 is on a button of %2, at any transposition within an octave "
                    "(notes %3)")
                    .arg(partName(smf, r.track), noteTableFile, noteList(dropped.pitches));
    r.notices.clear();
    return r;
  }
  noteChoice(smf, dropped, r);
  Record record = recordOf(placed, r.choice, notes, table, r.notices);
  record.noteTableFile = noteTableFile;
  if (!comment.isEmpty()) record.comment = comment;
  if (placed.cut) {
    r.notices << QStringLiteral(
                     "The tune was cut after %1 steps, the most a record holds; %2 of the "
                     "%3 notes of %4 were taken")
                     .arg(kMaxFileSteps)
                     .arg(r.notes)
                     .arg(part->notes.size())
                     .arg(partName(smf, r.track));
  }
  record.stepCount = static_cast<int>(record.steps.size()) + 1;
  r.record = std::move(record);
  return r;
}

}  // namespace zondrel::records
