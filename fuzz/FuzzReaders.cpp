#include "FuzzReaders.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "accordion/NoteTable.h"
#include "core/LanguageFile.h"
#include "core/Settings.h"
#include "midi/Smf.h"
#include "play/KeyMap.h"
#include "records/MidiImport.h"
#include "records/PracticeHistory.h"
#include "records/RecordFile.h"
#include "text/TextFile.h"

namespace zondrel::fuzz {

bool readSettings(const QByteArray& bytes) {
  const core::SettingsReadResult r = core::parseSettingsLines(text::decodeLines(bytes));
  if (r.values.storedInstrument &&
      (*r.values.storedInstrument < 0 || *r.values.storedInstrument > 128))
    return false;
  if (r.values.pollInterval && *r.values.pollInterval < 1) return false;
  return true;
}

bool readLanguage(const QByteArray& bytes) {
  const auto r = core::parseLanguageLines(text::decodeLines(bytes));
  if (r.texts.has_value() != r.problem.isEmpty()) return false;
  // No text is longer than a caption may cost.
  const auto bounded = [](const QString& t) { return t.size() <= core::kMaxLanguageText + 1; };
  if (r.texts && !std::all_of(r.texts->begin(), r.texts->end(), bounded)) return false;
  return std::all_of(r.named.cbegin(), r.named.cend(), bounded);
}

bool readNoteTable(const QByteArray& bytes) {
  const auto r = accordion::parseNoteTable(text::decodeLines(bytes), accordion::NoteTable{});
  if (!r.table) return !r.problem.isEmpty();
  for (const QString& note : r.table->notes) {
    if (note.isEmpty()) continue;
    const int n = note.trimmed().toInt();
    if (n < 0 || n > 127) return false;  // a table that reads must only hold note numbers
  }
  return true;
}

bool readKeyMap(const QByteArray& bytes) {
  const auto r = play::parseKeyMap(text::decodeLines(bytes));
  if (!r.captions) return !r.problem.isEmpty();
  for (const QString& c : *r.captions) {
    if (c.size() > 1) return false;  // one character per button
  }
  return true;
}

bool readRecord(const QByteArray& bytes) {
  const auto r = records::parseRecord(text::decodeLines(bytes));
  if (!r.record) return !r.problem.isEmpty();
  if (r.record->steps.empty() || r.record->steps.size() > 500) return false;
  // What the reader accepts, the writer writes back, and the reader reads the same steps again.
  const QString comment = r.record->comment.value_or(QString());
  const auto again = records::parseRecord(text::decodeLines(text::encodeLines(
      records::recordFileLines(r.record->noteTableFile, comment, r.record->steps))));
  if (!again.record || again.record->steps.size() != r.record->steps.size()) return false;
  for (std::size_t i = 0; i < r.record->steps.size(); ++i) {
    if (again.record->steps[i].buttons != r.record->steps[i].buttons) return false;
    if (again.record->steps[i].notes != r.record->steps[i].notes) return false;
  }
  return true;
}

bool readMidiFile(const QByteArray& bytes) {
  const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           static_cast<std::size_t>(bytes.size()));
  const midi::SmfReadResult r = midi::readSmf(data);
  if (!r.smf) return !r.problem.empty();
  // What the reader accepts, the writer writes, and the reader reads the same file again.
  const midi::SmfReadResult again = midi::readSmf(midi::writeSmf(*r.smf));
  return again.smf && *again.smf == *r.smf;
}

bool readHistory(const QByteArray& bytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("history.txt"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return true;
  file.close();
  // The line reader gives the lines the whole-file reader gives, and refuses what it refuses,
  // however the file's reads cut it.
  text::LineReader reader(text::kMaxTextFileBytes, 1 + bytes.size() % 13);
  QStringList lines;
  if (reader.open(path)) {
    while (const auto line = reader.next()) lines << *line;
  }
  const auto whole = text::decodeTextLines(bytes);
  if (whole.has_value() != reader.error().isEmpty()) return false;
  if (whole && lines != *whole) return false;
  // Every run the history takes in reads the same again from the line the writer makes of it.
  for (const records::PracticeRun& run : records::loadHistory(path).runs) {
    const auto again = records::parseHistoryLine(records::historyLine(run));
    if (!again || !(*again == run)) return false;
  }
  return true;
}

}  // namespace zondrel::fuzz

namespace zondrel::fuzz {

namespace {

const accordion::NoteTable* gcfTable() {
  static const std::optional<accordion::NoteTable> table =
      []() -> std::optional<accordion::NoteTable> {
    const auto lines =
        text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Notes/Notes_G-C-F.txt"));
    if (!lines) return std::nullopt;
    return accordion::parseNoteTable(*lines, {}).table;
  }();
  return table ? &*table : nullptr;
}

// What an import promises: a lesson a record file holds, or a reason.
bool keepsImportPromises(const records::MidiImportResult& r) {
  if (!r.record) return !r.problem.isEmpty();
  const auto& steps = r.record->steps;
  if (steps.empty() || steps.size() > static_cast<std::size_t>(records::kMaxFileSteps))
    return false;
  if (r.notes < 1 || r.choice.grips.empty() || r.choice.grips.size() > steps.size()) return false;
  if (r.choice.bellowsChanges < 0 ||
      r.choice.bellowsChanges >= static_cast<int>(r.choice.grips.size()))
    return false;
  if (r.tempoPercent < 0 || r.tempoPercent > 100) return false;
  const auto back =
      records::parseRecord(text::decodeLines(text::encodeLines(records::recordFileLines(
          r.record->noteTableFile, r.record->comment.value_or(QString()), steps))));
  return back.record && back.record->steps.size() == steps.size();
}

}  // namespace

bool importMidiFile(const QByteArray& bytes) {
  const accordion::NoteTable* table = gcfTable();
  if (!table) return false;
  const midi::SmfReadResult r =
      midi::readSmf({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
  if (!r.smf) return !r.problem.empty();
  const std::vector<records::MidiPart> parts = records::midiParts(*r.smf);
  for (const records::MidiPart& p : parts) {
    for (std::size_t i = 1; i < p.notes.size(); ++i)
      if (p.notes[i].startMs < p.notes[i - 1].startMs) return false;  // in time order
    for (const records::TimedNote& n : p.notes)
      if (!(n.startMs >= 0 && n.endMs >= n.startMs)) return false;
  }
  // The tune's own tempo, and the fastest, whose short ticks reach the cut soonest.
  records::MidiImportOptions fastest;
  fastest.tempoPercent = 100;
  for (const records::MidiImportOptions& options : {records::MidiImportOptions{}, fastest}) {
    if (!keepsImportPromises(records::importMidi(*r.smf, parts, *table,
                                                 QStringLiteral("Notes_G-C-F.txt"), {}, options)))
      return false;
  }
  return true;
}

}  // namespace zondrel::fuzz
