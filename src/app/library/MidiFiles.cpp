#include "app/library/MidiFiles.h"

#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

#include "accordion/ButtonChoice.h"
#include "app/Form1.h"
#include "app/editing/EditorMode.h"
#include "app/library/BackgroundWork.h"
#include "app/library/RecordListUi.h"
#include "app/playback/Playback.h"
#include "midi/Smf.h"
#include "midi/VoiceWords.h"
#include "records/MidiExport.h"
#include "records/MidiImport.h"
#include "records/Player.h"
#include "records/StepModel.h"
#include "text/TextFile.h"

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

constexpr int kStartInstrument = 22;

accordion::NoteTable currentTable(const core::AppState& s) {
  accordion::NoteTable t;
  for (std::size_t b = 0; b < accordion::kTableSlots; ++b) {
    t.names[b] = s.noteNames[b];
    t.notes[b] = s.buttonNotes[b];
  }
  return t;
}

QString partLabel(const MidiPart& p, bool channels, bool patterns, bool melody) {
  QString label = QStringLiteral("%1 %2: %3 notes")
                      .arg(channels   ? QStringLiteral("Channel")
                           : patterns ? QStringLiteral("Pattern")
                                      : QStringLiteral("Track"))
                      .arg(p.number)
                      .arg(p.notes.size());
  if (melody) label += QStringLiteral(" (melody)");
  return label;
}

// A MIDI file read and taken apart into its parts off the window's thread; nothing when it
// could not be read (said in the window) or the user cancelled.
struct LoadedMidi {
  midi::Smf smf;
  std::vector<MidiPart> parts;
};

std::optional<LoadedMidi> loadMidiFile(app::Form1& form, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  MidiFileRead read;
  std::vector<MidiPart> parts;
  const bool finished = runWithProgress(
      form, form.text("smf.import", QStringLiteral("Import MIDI...")),
      form.text("smf.reading", QStringLiteral("Reading %1 ...")).arg(name),
      form.text("smf.cancel", QStringLiteral("Cancel")), [&](midi::Progress& progress) {
        progress.stage(0, 600);
        read = readMidiFile(path, &progress);
        if (!read.smf) return;
        progress.stage(600, 1000);
        parts = midiParts(*read.smf, &progress);
      });
  if (!finished || read.cancelled) {
    form.notify(form.text("smf.cancelled", QStringLiteral("MIDI import %1: cancelled, nothing was "
                                                          "imported."))
                    .arg(name));
    return std::nullopt;
  }
  if (!read.smf) {
    form.notify(QStringLiteral("MIDI import %1: %2.").arg(name, read.problem));
    return std::nullopt;
  }
  return LoadedMidi{std::move(*read.smf), std::move(parts)};
}

// Makes the lesson off the window's thread, then opens it in the editor.
bool importLoaded(app::Form1& form, const QString& path, const LoadedMidi& loaded,
                  const MidiImportOptions& options) {
  core::AppState& s = form.state();
  const QString name = QFileInfo(path).fileName();
  const accordion::NoteTable table = currentTable(s);
  const QString tableFile = s.noteTableFile;
  MidiImportResult r;
  const bool finished = runWithProgress(
      form, form.text("smf.import", QStringLiteral("Import MIDI...")),
      form.text("smf.choosing", QStringLiteral("Choosing the buttons for %1 ...")).arg(name),
      form.text("smf.cancel", QStringLiteral("Cancel")), [&](midi::Progress&) {
        r = importMidi(loaded.smf, loaded.parts, table, tableFile,
                       QStringLiteral("Imported from ") + name, options);
      });
  if (!finished) {
    form.notify(form.text("smf.cancelled", QStringLiteral("MIDI import %1: cancelled, nothing was "
                                                          "imported."))
                    .arg(name));
    return false;
  }
  if (!r.record) {
    form.notify(QStringLiteral("MIDI import %1: %2.").arg(name, r.problem));
    return false;
  }
  if (form.ui().Timer1->isActive()) form.ui().Timer1->stop();
  form.ui().Label2->setCaption(QString());
  LoadRecord(form, &*r.record);
  // Played at the tempo it was laid out for, it sounds as fast as the file.
  playback::ChangeTempo(
      form,
      static_cast<int>(std::lround((r.tempoPercent * 50.0 - form.player().tempo()) / kTempoStep)));
  const QString baseName = QFileInfo(path).completeBaseName();
  form.setModeCaption(baseName, modeCaptionPoints(baseName.size()));
  editing::Record_Click(form);
  for (const QString& n : r.notices) form.notify(n + QLatin1Char('.'));
  form.notify(QStringLiteral("Imported %1: %2 steps, tempo %3%, transposed by %4, %5 bellows "
                             "changes (%6 note by note). Check it and save it in the editor.")
                  .arg(name)
                  .arg(r.record->steps.size())
                  .arg(r.tempoPercent)
                  .arg(r.choice.transposition)
                  .arg(r.choice.bellowsChanges)
                  .arg(r.firstButtonBellowsChanges));
  return true;
}

// Shows the buttons while the record list shows.
class FollowVisibility : public QObject {
 public:
  FollowVisibility(QWidget& watched, std::initializer_list<QWidget*> followers)
      : QObject(&watched), followers_(followers) {
    watched.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
      for (QWidget* w : followers_) w->setVisible(event->type() == QEvent::Show);
    }
    return false;
  }

 private:
  std::vector<QWidget*> followers_;
};

}  // namespace

void bindMidiButtons(app::Form1& form) {
  app::Controls& ui = form.ui();
  QObject::connect(ui.ExportMidi, &QAbstractButton::clicked, &form,
                   [&form] { ExportMidi_Click(form); });
  QObject::connect(ui.ImportMidi, &QAbstractButton::clicked, &form,
                   [&form] { ImportMidi_Click(form); });
  auto captions = [&form] {
    form.ui().ExportMidi->setCaption(form.text("smf.export", QStringLiteral("Export MIDI...")));
    form.ui().ImportMidi->setCaption(form.text("smf.import", QStringLiteral("Import MIDI...")));
  };
  form.onLanguageLoaded(captions);
  captions();
  new FollowVisibility(*ui.RecordList, {ui.ExportMidi, ui.ImportMidi});
}

void ExportMidi_Click(app::Form1& form) {
  if (form.steps().count() == 0) {
    form.notify(QStringLiteral("MIDI export: pick a record or lesson first."));
    return;
  }
  QString name = shortRecordName(form.player().chosenFile(), form.state().txtExt);
  if (name.isEmpty()) name = QStringLiteral("record");
  const QString path = QFileDialog::getSaveFileName(
      &form, form.text("smf.exportTitle", QStringLiteral("Export the record as a MIDI file")),
      QDir::home().filePath(name + QStringLiteral(".mid")),
      form.text("smf.filter", QStringLiteral("MIDI files (*.mid *.midi)")));
  if (!path.isEmpty()) ExportMidiFile(form, path);
}

bool ExportMidiFile(app::Form1& form, const QString& path) {
  const core::AppState& s = form.state();
  const int instrument =
      midi::isInstrument(s.selectedInstrument) ? s.selectedInstrument : kStartInstrument;
  const midi::Smf smf =
      exportMidi(form.steps().steps(), form.steps().count() + 1,
                 accordion::buttonNotesOf(currentTable(s)), form.player().tempo(), instrument);
  const std::vector<std::uint8_t> bytes = midi::writeSmf(smf);
  QString error;
  if (!text::writeFileAtomic(path,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &error)) {
    form.notify(QStringLiteral("MIDI export %1: %2").arg(path, error));
    return false;
  }
  form.notify(QStringLiteral("Exported %1 steps to %2 at tempo %3%.")
                  .arg(form.steps().count())
                  .arg(QFileInfo(path).fileName())
                  .arg(form.player().tempoPercent()));
  return true;
}

void ImportMidi_Click(app::Form1& form) {
  // The import waits for its work in a nested event loop; a second click meanwhile is ignored.
  static bool importing = false;
  if (importing) return;
  importing = true;
  const auto done = qScopeGuard([] { importing = false; });
  const QString path = QFileDialog::getOpenFileName(
      &form, form.text("smf.importTitle", QStringLiteral("Import a MIDI file as a lesson")),
      QDir::homePath(), form.text("smf.filter", QStringLiteral("MIDI files (*.mid *.midi)")));
  if (path.isEmpty()) return;
  const std::optional<LoadedMidi> loaded = loadMidiFile(form, path);
  if (!loaded) return;

  MidiImportOptions options;
  const std::vector<MidiPart>& parts = loaded->parts;
  const int preferred = defaultPart(loaded->smf, parts);
  const bool patterns = holdsPatterns(loaded->smf);
  QStringList labels;
  std::vector<int> numbers;
  int current = 0;
  for (const MidiPart& p : parts) {
    if (p.notes.empty()) continue;
    if (p.number == preferred) current = static_cast<int>(labels.size());
    labels << partLabel(p, loaded->smf.tracks.size() == 1, patterns,
                        !patterns && p.number == preferred);
    numbers.push_back(p.number);
  }
  if (labels.size() > 1) {
    bool ok = false;
    const QString picked =
        QInputDialog::getItem(&form, QFileInfo(path).fileName(),
                              form.text("smf.track", QStringLiteral("Part of the file to take:")),
                              labels, current, false, &ok);
    if (!ok) return;
    options.track = numbers[static_cast<std::size_t>(labels.indexOf(picked))];
  }
  const auto part = std::find_if(parts.begin(), parts.end(), [&](const MidiPart& p) {
    return p.number == options.track.value_or(preferred);
  });
  if (part != parts.end()) {
    bool ok = false;
    const int tempo = QInputDialog::getInt(
        &form, QFileInfo(path).fileName(),
        form.text("smf.tempo", QStringLiteral("Tempo whose tick the notes are placed on (%):")),
        fittingTempoPercent(part->notes), 0, 100, 1, &ok);
    if (!ok) return;
    options.tempoPercent = tempo;
  }
  importLoaded(form, path, *loaded, options);
}

bool ImportMidiFile(app::Form1& form, const QString& path, const MidiImportOptions& options) {
  const std::optional<LoadedMidi> loaded = loadMidiFile(form, path);
  return loaded && importLoaded(form, path, *loaded, options);
}

}  // namespace zondrel::app::library
