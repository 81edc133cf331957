#include "core/MidiCommands.h"

#include <QDir>
#include <QFileInfo>

#include "accordion/BassLayout.h"
#include "accordion/ButtonChoice.h"
#include "accordion/NoteTable.h"
#include "midi/Smf.h"
#include "records/MidiExport.h"
#include "records/MidiImport.h"
#include "records/RecordFile.h"
#include "records/Step.h"
#include "text/OutputName.h"
#include "text/TextFile.h"

namespace zondrel::core {

namespace {

constexpr int kStartPercent = 90;
constexpr int kStartInstrument = 22;

CommandResult failed(const QString& message) {
  CommandResult r;
  r.status = kConvertBadInput;
  r.errors << message;
  return r;
}

// The note table file of that name in the working folder's Notes/ or the shipped one.
QString findNoteTable(const QString& fileName, const QString& workRoot,
                      const QString& shippedRoot) {
  if (!text::isPlainFileName(fileName)) return {};
  for (const QString& root : {workRoot, shippedRoot}) {
    if (root.isEmpty()) continue;
    const QString path = QDir(root).filePath(QStringLiteral("Notes/") + fileName);
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

QStringList knownTunings(const QString& workRoot, const QString& shippedRoot) {
  QStringList names;
  for (const QString& root : {workRoot, shippedRoot}) {
    if (root.isEmpty()) continue;
    const QDir notes(QDir(root).filePath(QStringLiteral("Notes")));
    for (const QString& f : notes.entryList({QStringLiteral("Notes_*.txt")}, QDir::Files)) {
      const QString name = accordion::tuningName(f);
      if (!names.contains(name)) names << name;
    }
  }
  names.sort();
  return names;
}

struct TuningFile {
  QString path;  // empty when there is none
  QString name;  // as the record names it
};

// "G-C-F", "Notes_G-C-F.txt" or the path of a note table file.
TuningFile findTuning(const QString& tuning, const QString& workRoot, const QString& shippedRoot) {
  for (const QString& name : {tuning, QStringLiteral("Notes_") + tuning + QStringLiteral(".txt")}) {
    const QString path = findNoteTable(name, workRoot, shippedRoot);
    if (!path.isEmpty()) return {path, name};
  }
  if (QFileInfo(tuning).isFile()) return {tuning, QFileInfo(tuning).fileName()};
  return {};
}

struct LoadedTable {
  accordion::NoteTable table;
  QString problem;
};

LoadedTable loadTable(const QString& path) {
  LoadedTable t;
  QString error;
  const auto lines = text::readTextLines(path, &error);
  if (!lines) {
    t.problem = error;
    return t;
  }
  const accordion::NoteTableResult parsed = accordion::parseNoteTable(*lines, {});
  if (!parsed.table) {
    t.problem = parsed.problem;
  } else {
    t.table = *parsed.table;
  }
  return t;
}

// The bass layout a record names, from the Notes folders; nullopt with the reason when it does
// not load.
std::optional<accordion::BassLayout> loadNamedBassLayout(const QString& fileName,
                                                         const QString& workRoot,
                                                         const QString& shippedRoot,
                                                         QString* problem) {
  const QString path = findNoteTable(fileName, workRoot, shippedRoot);
  if (path.isEmpty()) {
    *problem =
        QStringLiteral("its bass layout %1 is in no Notes folder").arg(text::quoted(fileName));
    return std::nullopt;
  }
  QString error;
  const auto lines = text::readTextLines(path, &error);
  if (!lines) {
    *problem = QStringLiteral("%1: %2").arg(path, error);
    return std::nullopt;
  }
  accordion::BassLayoutResult parsed = accordion::parseBassLayout(*lines);
  if (!parsed.layout) *problem = QStringLiteral("%1: %2").arg(path, parsed.problem);
  return parsed.layout;
}

// The Alpine bass layout's file for the tuning in Notes/, when there is one; nothing leaves the
// import to move the shipped layout to the tuning, also when the file does not load.
struct LoadedLayout {
  std::optional<accordion::BassLayout> layout;
  QString problem;
};

LoadedLayout loadBassLayout(const QString& tableFile, const QString& workRoot,
                            const QString& shippedRoot) {
  const QString tuning = accordion::tuningName(tableFile);
  LoadedLayout l;
  if (tuning.isEmpty()) return l;
  const QString file = accordion::bassLayoutFileName(tuning, QStringLiteral("Alpine"));
  if (findNoteTable(file, workRoot, shippedRoot).isEmpty()) return l;
  l.layout = loadNamedBassLayout(file, workRoot, shippedRoot, &l.problem);
  if (l.layout) {
    // The record names the layout by its file.
    l.layout->tuning = tuning;
    l.layout->name = QStringLiteral("Alpine");
  }
  return l;
}

}  // namespace

CommandResult exportMidiCommand(const Options& o, const QString& workRoot,
                                const QString& shippedRoot) {
  const QString refusal = text::outputRefusal(o.exportRecord, o.exportOut,
                                              {QStringLiteral(".mid"), QStringLiteral(".midi")});
  if (!refusal.isEmpty()) return failed(refusal);
  QString error;
  const auto lines = text::readTextLines(o.exportRecord, &error);
  if (!lines) return failed(QStringLiteral("%1: %2").arg(o.exportRecord, error));
  const records::RecordParseResult parsed = records::parseRecord(*lines);
  if (!parsed.record) {
    return failed(
        QStringLiteral("%1: not a record that loads: %2").arg(o.exportRecord, parsed.problem));
  }
  const records::Record& record = *parsed.record;
  const QString tablePath = findNoteTable(record.noteTableFile, workRoot, shippedRoot);
  if (tablePath.isEmpty()) {
    return failed(QStringLiteral("%1: its note table %2 is in no Notes folder")
                      .arg(o.exportRecord, text::quoted(record.noteTableFile)));
  }
  const LoadedTable table = loadTable(tablePath);
  if (!table.problem.isEmpty())
    return failed(QStringLiteral("%1: %2").arg(tablePath, table.problem));

  CommandResult r;
  std::optional<accordion::BassLayout> bass;
  if (!record.bass.empty()) {
    QString problem;
    bass = loadNamedBassLayout(record.bass.layoutFile, workRoot, shippedRoot, &problem);
    if (!bass) {
      r.errors
          << QStringLiteral("%1: %2; the file holds the treble only").arg(o.exportRecord, problem);
    }
  }
  const int percent = o.tempoPercent.value_or(kStartPercent);
  const midi::Smf smf = records::exportMidi(records::stepsOf(record), record.stepCount,
                                            accordion::buttonNotesOf(table.table), percent * 50,
                                            kStartInstrument, bass ? &*bass : nullptr);
  const std::vector<std::uint8_t> bytes = midi::writeSmf(smf);
  if (!text::writeFileAtomic(o.exportOut,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &error)) {
    return failed(QStringLiteral("%1: %2").arg(o.exportOut, error));
  }
  int bassTracks = 0;
  for (const midi::SmfTrack& t : smf.tracks) {
    if (t.events.empty() || !t.events.front().isMeta()) continue;
    const std::string name(t.events.front().data.begin(), t.events.front().data.end());
    bassTracks += name == records::kBassTrackName || name == records::kChordTrackName ? 1 : 0;
  }
  r.out << QStringLiteral("Wrote %1: %2 steps at tempo %3%, %4 voice tracks")
               .arg(o.exportOut)
               .arg(record.steps.size())
               .arg(percent)
               .arg(static_cast<int>(smf.tracks.size()) - 1 - bassTracks);
  if (bassTracks > 0) r.out.back() += QStringLiteral(", %1 bass tracks").arg(bassTracks);
  return r;
}

CommandResult importMidiCommand(const Options& o, const QString& workRoot,
                                const QString& shippedRoot) {
  const QString refusal = text::outputRefusal(o.importMidi, o.importOut, {QStringLiteral(".txt")});
  if (!refusal.isEmpty()) return failed(refusal);
  const records::MidiFileRead read = records::readMidiFile(o.importMidi);
  if (!read.smf) return failed(QStringLiteral("%1: %2").arg(o.importMidi, read.problem));

  const auto [tablePath, tableFile] = findTuning(o.tuning, workRoot, shippedRoot);
  if (tablePath.isEmpty()) {
    return failed(QStringLiteral("unknown tuning %1; known: %2")
                      .arg(text::quoted(o.tuning),
                           knownTunings(workRoot, shippedRoot).join(QStringLiteral(", "))));
  }
  const LoadedTable table = loadTable(tablePath);
  if (!table.problem.isEmpty())
    return failed(QStringLiteral("%1: %2").arg(tablePath, table.problem));

  records::MidiImportOptions options;
  options.track = o.track;
  options.tempoPercent = o.tempoPercent;
  const LoadedLayout layout = loadBassLayout(tableFile, workRoot, shippedRoot);
  options.bassLayout = layout.layout;
  const records::MidiImportResult imported = records::importMidi(
      *read.smf, table.table, tableFile,
      QStringLiteral("Imported from ") + QFileInfo(o.importMidi).fileName(), options);
  if (!imported.record) return failed(QStringLiteral("%1: %2").arg(o.importMidi, imported.problem));
  const records::Record& record = *imported.record;
  QString error;
  if (!text::writeTextLinesAtomic(
          o.importOut,
          records::recordFileLines(record.noteTableFile, record.comment.value_or(QString()),
                                   record.steps) +
              records::recordBassLines(record.bass),
          &error)) {
    return failed(QStringLiteral("%1: %2").arg(o.importOut, error));
  }
  CommandResult r;
  if (!layout.problem.isEmpty()) {
    r.errors << QStringLiteral(
                    "The bass layout %1 was not loaded; the Alpine layout moved to the "
                    "tuning stays")
                    .arg(layout.problem);
  }
  for (const QString& n : imported.notices) r.errors << n;
  r.out << QStringLiteral("Wrote %1: %2 steps from %3 notes of %4 %5, tempo %6%")
               .arg(o.importOut)
               .arg(record.steps.size())
               .arg(imported.notes)
               .arg(read.smf->tracks.size() == 1        ? QStringLiteral("channel")
                    : records::holdsPatterns(*read.smf) ? QStringLiteral("pattern")
                                                        : QStringLiteral("track"))
               .arg(imported.track)
               .arg(imported.tempoPercent);
  r.out << QStringLiteral("Transposition: %1 semitones").arg(imported.choice.transposition);
  if (imported.bassSource.isEmpty()) {
    r.out << QStringLiteral("Bellows changes: %1 (note by note, first button: %2)")
                 .arg(imported.choice.bellowsChanges)
                 .arg(imported.firstButtonBellowsChanges);
    return r;
  }
  r.out << QStringLiteral("Bass from %1 on %2: %3 steps with a bass button")
               .arg(imported.bassSource, record.bass.layoutFile)
               .arg(imported.bassSteps);
  r.out << QStringLiteral(
               "Bellows changes: %1 with the bass, %2 with the melody alone (note by note, "
               "first button: %3)")
               .arg(imported.choice.bellowsChanges)
               .arg(imported.bellowsChangesWithoutBass)
               .arg(imported.firstButtonBellowsChanges);
  return r;
}

}  // namespace zondrel::core
