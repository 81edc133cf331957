/*
 * Connects the MIDI export and import buttons and moves records between the step list and standard
 * MIDI files. Export builds an Smf from the step list, the button-note table held in the state,
 * the player's tempo and an instrument, then writes it to disk and reports the step count. Import
 * reads and parses the file, lets the user pick a part with notes and a tempo. importMidi then
 * turns that part into a record, which is loaded, set to that tempo and opened in the editor. Each
 * failure is reported through notify, and the step list is left unchanged.
 */
#include "records/ui/MidiFiles.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <algorithm>
#include <cmath>

#include "accordion/ButtonChoice.h"
#include "app/Form1.h"
#include "editor/ui/EditorMode.h"
#include "midi/Smf.h"
#include "midi/VoiceWords.h"
#include "records/MidiExport.h"
#include "records/MidiImport.h"
#include "records/Player.h"
#include "records/StepModel.h"
#include "records/ui/Playback.h"
#include "records/ui/RecordListUi.h"
#include "text/TextFile.h"

namespace zondrel::records::ui {

namespace {

// Instrument used for export when the selected instrument fails midi::isInstrument.
constexpr int kStartInstrument = 22;

// Copies every slot of the state's note names and button notes, so export and import both work
// from the table the state holds at that moment.
accordion::NoteTable currentTable(const app::AppState& s) {
  accordion::NoteTable t;
  for (std::size_t b = 0; b < accordion::kTableSlots; ++b) {
    t.names[b] = s.noteNames[b];
    t.notes[b] = s.buttonNotes[b];
  }
  return t;
}

// For example, channel part 3 with 120 notes that is the melody gives "Channel 3: 120 notes
// (melody)". The caller asks for channel wording when the file has exactly one track.
QString partLabel(const MidiPart& p, bool channels, bool melody) {
  QString label = QStringLiteral("%1 %2: %3 notes")
                      .arg(channels ? QStringLiteral("Channel") : QStringLiteral("Track"))
                      .arg(p.number)
                      .arg(p.notes.size());
  if (melody) label += QStringLiteral(" (melody)");
  return label;
}

std::optional<midi::Smf> readMidiFile(app::Form1& form, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    form.notify(QStringLiteral("MIDI import %1: %2").arg(path, file.errorString()));
    return std::nullopt;
  }
  // At most kMaxSmfBytes + 1 bytes are read. A longer file reaches readSmf with one byte more than
  // the limit instead of being read in full.
  const QByteArray bytes = file.read(static_cast<qint64>(midi::kMaxSmfBytes) + 1);
  midi::SmfReadResult read =
      midi::readSmf({reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size())});
  // On failure the problem is reported with the bare file name, and the empty optional in read.smf
  // is returned.
  if (!read.smf) {
    form.notify(QStringLiteral("MIDI import %1: %2.")
                    .arg(QFileInfo(path).fileName(), QString::fromStdString(read.problem)));
  }
  return std::move(read.smf);
}

// Shows the buttons while the record list shows.
class FollowVisibility : public QObject {
 public:
  // The filter is a child of the watched widget, so it is destroyed with it and needs no delete.
  FollowVisibility(QWidget& watched, std::initializer_list<QWidget*> followers)
      : QObject(&watched), followers_(followers) {
    watched.installEventFilter(this);
  }

 protected:
  // Followers take the visibility the event announces. Returning false lets the widget still get
  // its Show or Hide.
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
  // Captions are registered for later language loads and also set once now, so the buttons have
  // text before any language is loaded.
  auto captions = [&form] {
    form.ui().ExportMidi->setCaption(form.text("smf.export", QStringLiteral("Export MIDI...")));
    form.ui().ImportMidi->setCaption(form.text("smf.import", QStringLiteral("Import MIDI...")));
  };
  form.onLanguageLoaded(captions);
  captions();
  // The filter object is owned by RecordList through its QObject parent.
  new FollowVisibility(*ui.RecordList, {ui.ExportMidi, ui.ImportMidi});
}

void ExportMidi_Click(app::Form1& form) {
  // With an empty step list there is nothing to export, and no dialog opens.
  if (form.steps().count() == 0) {
    form.notify(QStringLiteral("MIDI export: pick a record or lesson first."));
    return;
  }
  // The suggested file is the chosen record's short name, or "record" when there is none, with
  // ".mid" added, placed in the home directory.
  QString name = shortRecordName(form.player().chosenFile(), form.state().txtExt);
  if (name.isEmpty()) name = QStringLiteral("record");
  const QString path = QFileDialog::getSaveFileName(
      &form, form.text("smf.exportTitle", QStringLiteral("Export the record as a MIDI file")),
      QDir::home().filePath(name + QStringLiteral(".mid")),
      form.text("smf.filter", QStringLiteral("MIDI files (*.mid *.midi)")));
  // A cancelled dialog gives an empty path and nothing is written.
  if (!path.isEmpty()) ExportMidiFile(form, path);
}

bool ExportMidiFile(app::Form1& form, const QString& path) {
  const app::AppState& s = form.state();
  const int instrument =
      midi::isInstrument(s.selectedInstrument) ? s.selectedInstrument : kStartInstrument;
  const midi::Smf smf =
      exportMidi(form.steps().steps(), form.steps().count() + 1,
                 accordion::buttonNotesOf(currentTable(s)), form.player().tempo(), instrument);
  const std::vector<std::uint8_t> bytes = midi::writeSmf(smf);
  QString error;
  // If the write fails, the error text the writer filled in is shown and false is returned. No
  // success message follows.
  if (!text::writeFileAtomic(path,
                             QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<qsizetype>(bytes.size())),
                             &error)) {
    form.notify(QStringLiteral("MIDI export %1: %2").arg(path, error));
    return false;
  }
  // The success message shows the step count and the player's tempo in percent.
  form.notify(QStringLiteral("Exported %1 steps to %2 at tempo %3%.")
                  .arg(form.steps().count())
                  .arg(QFileInfo(path).fileName())
                  .arg(form.player().tempoPercent()));
  return true;
}

void ImportMidi_Click(app::Form1& form) {
  const QString path = QFileDialog::getOpenFileName(
      &form, form.text("smf.importTitle", QStringLiteral("Import a MIDI file as a lesson")),
      QDir::homePath(), form.text("smf.filter", QStringLiteral("MIDI files (*.mid *.midi)")));
  if (path.isEmpty()) return;
  const std::optional<midi::Smf> smf = readMidiFile(form, path);
  if (!smf) return;

  MidiImportOptions options;
  const std::vector<MidiPart> parts = midiParts(*smf);
  const int melody = melodyPart(parts);
  QStringList labels;
  std::vector<int> numbers;
  // Index 0 is the fallback, so the first listed part is preselected when no listed part is the
  // melody.
  int current = 0;
  for (const MidiPart& p : parts) {
    // Parts without notes are neither listed nor numbered, so labels and numbers stay index for
    // index in step.
    if (p.notes.empty()) continue;
    if (p.number == melody) current = static_cast<int>(labels.size());
    labels << partLabel(p, smf->tracks.size() == 1, p.number == melody);
    numbers.push_back(p.number);
  }
  // With one listed part or none, nothing is asked. options.track stays empty and the melody part
  // is used below.
  if (labels.size() > 1) {
    bool ok = false;
    const QString picked =
        QInputDialog::getItem(&form, QFileInfo(path).fileName(),
                              form.text("smf.track", QStringLiteral("Part of the file to take:")),
                              labels, current, false, &ok);
    if (!ok) return;
    // The dialog is not editable, so picked is one of the labels, and its index maps back to its
    // part number.
    options.track = numbers[static_cast<std::size_t>(labels.indexOf(picked))];
  }
  // The part whose notes decide the tempo proposal is the picked one, or the melody part when none
  // was picked.
  const auto part = std::find_if(parts.begin(), parts.end(), [&](const MidiPart& p) {
    return p.number == options.track.value_or(melody);
  });
  // If no part matches, no tempo is asked and options.tempoPercent keeps its default.
  if (part != parts.end()) {
    bool ok = false;
    // Offers 0 to 100 in steps of 1, starting from the tempo fittingTempoPercent finds for the
    // part's notes. Cancelling ends the import.
    const int tempo = QInputDialog::getInt(
        &form, QFileInfo(path).fileName(),
        form.text("smf.tempo", QStringLiteral("Tempo whose tick the notes are placed on (%):")),
        fittingTempoPercent(part->notes), 0, 100, 1, &ok);
    if (!ok) return;
    options.tempoPercent = tempo;
  }
  ImportMidiFile(form, path, options);
}

bool ImportMidiFile(app::Form1& form, const QString& path, const MidiImportOptions& options) {
  // The file is read again here, so ImportMidiFile also works when given only a path.
  const std::optional<midi::Smf> smf = readMidiFile(form, path);
  if (!smf) return false;
  app::AppState& s = form.state();
  const MidiImportResult r =
      importMidi(*smf, currentTable(s), s.noteTableFile,
                 QStringLiteral("Imported from ") + QFileInfo(path).fileName(), options);
  if (!r.record) {
    form.notify(QStringLiteral("MIDI import %1: %2.").arg(QFileInfo(path).fileName(), r.problem));
    return false;
  }
  // Timer1 drives record playback, and it is stopped before another record is loaded.
  if (form.ui().Timer1->isActive()) form.ui().Timer1->stop();
  form.ui().Label2->setCaption(QString());
  LoadRecord(form, &*r.record);
  // Played at the tempo it was laid out for, it sounds as fast as the file.
  ChangeTempo(form, static_cast<int>(
                        std::lround((r.tempoPercent * 50.0 - form.player().tempo()) / kTempoStep)));
  const QString name = QFileInfo(path).completeBaseName();
  form.setModeCaption(name, modeCaptionPoints(name.size()));
  // Opens the loaded record in the editor, where the summary below asks the user to check and save
  // it.
  editor::ui::Record_Click(form);
  // The importer's notices come before the summary, each ending with a full stop.
  for (const QString& n : r.notices) form.notify(n + QLatin1Char('.'));
  form.notify(QStringLiteral("Imported %1: %2 steps, tempo %3%, transposed by %4, %5 bellows "
                             "changes (%6 note by note). Check it and save it in the editor.")
                  .arg(QFileInfo(path).fileName())
                  .arg(r.record->steps.size())
                  .arg(r.tempoPercent)
                  .arg(r.choice.transposition)
                  .arg(r.choice.bellowsChanges)
                  .arg(r.firstButtonBellowsChanges));
  return true;
}

}  // namespace zondrel::records::ui
