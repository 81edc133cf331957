#include "app/library/RecordListUi.h"

#include <dirent.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringDecoder>
#include <utility>

#include "app/Form1.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorMode.h"
#include "app/library/StepListView.h"
#include "core/Core.h"
#include "core/PracticeFlow.h"
#include "records/Player.h"
#include "records/RecordFile.h"
#include "text/TextFile.h"

namespace zondrel::app::library {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

namespace {

const QString kRecordsFolder = QStringLiteral("Records/");

bool hasRecordPrefix(const QString& fileName) {
  const QString prefix = fileName.left(6);
  return prefix == QStringLiteral("Lesson") || prefix == QStringLiteral("Record");
}

// Every step of the record at once, as playback performs it, so that its first chord is marked.
void rehearse(app::Form1& form) {
  Player& player = form.player();
  player.setFixedInstrument(form.ui().SaveInst->value());
  player.setMode(PlayMode::Test);
  // A pass ends at the end position; guard against a position that is never met.
  const int limit = player.stepCount() + 2;
  form.holdMarkers();
  core::PlaybackFlow& flow = form.core().playbackFlow();
  for (int i = 0; i < limit && !player.endReached(); ++i) flow.perform(player.next());
  flow.perform(player.next());
  form.releaseMarkers();
  form.midi().ResetMidi();
}

// The list can only show names the file system's encoding decodes; a file whose name does not
// decode (an old name in another encoding) is named in a message instead, once per listing.
void reportUnlistedNames(app::Form1& form, const QString& folder, const QString& prefix) {
  const QByteArray native = QFile::encodeName(folder);
  DIR* dir = ::opendir(native.constData());
  if (!dir) return;
  QStringList unlisted;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArray name(entry->d_name);
    const QString decoded = QFile::decodeName(name);
    if (QFile::encodeName(decoded) == name) continue;
    if (!decoded.startsWith(prefix, Qt::CaseInsensitive)) continue;
    // Shown as the older Windows encoding would read it, the likeliest origin of such a name.
    unlisted << text::quoted(QStringDecoder("windows-1252")(name));
  }
  ::closedir(dir);
  unlisted.sort();
  for (const QString& name : unlisted) {
    form.notify(form.text("ui.msg.notUtf8").arg(name, kRecordsFolder));
  }
}

FileRemoval removal;

bool moveToTrash(const QString& path, QString* whereTo) {
  // Without the data folder Qt would not make the home trash and would move into the current
  // folder instead; the desktop's rules say to create it.
  QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  if (!QFile::moveToTrash(path, whereTo)) return false;
  *whereTo = QFileInfo(*whereTo).absoluteFilePath();
  return true;
}

bool confirmDelete(app::Form1& form, const QString& relative) {
  return QMessageBox::question(&form, form.text("ui.msg.deleteTitle"),
                               form.text("ui.msg.deleteForGood").arg(relative),
                               QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

// Takes the file away and says where it went; false when it is still there.
bool removeRecordFile(app::Form1& form, const QString& relative) {
  const QString path = form.work().path(relative);
  const auto trash = removal.trash ? removal.trash : moveToTrash;
  QString whereTo;
  if (trash(path, &whereTo)) {
    form.notify(form.text("ui.msg.trashed").arg(relative, whereTo));
    return true;
  }
  const auto confirm = removal.confirm ? removal.confirm : confirmDelete;
  if (!confirm(form, relative)) {
    form.notify(form.text("ui.msg.kept").arg(relative));
    return false;
  }
  QFile file(path);
  if (!file.remove()) {
    form.notify(form.text("ui.msg.notDeleted").arg(relative, file.errorString()));
    return false;
  }
  form.notify(form.text("ui.msg.deleted").arg(relative));
  return true;
}

}  // namespace

void setFileRemovalForTesting(FileRemoval r) {
  removal = std::move(r);
}

QString shortRecordName(const QString& fileName, const QString& extension) {
  const QString part = fileName.mid(8, 40);
  const qsizetype end = part.indexOf(extension);
  return end < 0 ? part : part.left(end);
}

double modeCaptionPoints(qsizetype length) {
  if (length > 20) return 10;
  if (length > 16) return 12;
  if (length > 10) return 14;
  return 22;
}

void ApplyListFilter(app::Form1& form) {
  app::FileListBox* list = form.ui().RecordList;
  app::Label* titles = form.ui().Label25;
  const bool lessons = form.ui().RecordLession->value();
  const QString prefix = lessons ? QStringLiteral("Lesson") : QStringLiteral("Record");
  list->setPattern(prefix + u'*');
  form.ui().Label3->setCaption(lessons ? titles->caption() : app::tagOf(titles));
  reportUnlistedNames(form, list->path(), prefix);
}

void RecordLession_Click(app::Form1& form) {
  ApplyListFilter(form);
}

void RecordList_Click(app::Form1& form) {
  core::AppState& s = form.state();
  app::FileListBox* list = form.ui().RecordList;
  const QString picked = list->fileName();
  if (picked.isEmpty()) return;

  // A record that cannot be used is refused before anything changes, so the one loaded stays.
  std::optional<Record> record;
  if (hasRecordPrefix(picked)) {
    QString error;
    const QString relative = kRecordsFolder + picked;
    const auto lines = text::readTextLines(form.work().path(relative), &error);
    RecordParseResult parsed = lines ? parseRecord(*lines) : RecordParseResult{std::nullopt, error};
    if (parsed.record &&
        !QFileInfo(form.work().path(QStringLiteral("Notes/") + parsed.record->noteTableFile))
             .isFile()) {
      parsed = {std::nullopt, QStringLiteral("its note table %1 is not in Notes/")
                                  .arg(text::quoted(parsed.record->noteTableFile))};
    }
    if (!parsed.record) {
      form.notify(form.text("ui.msg.recordNotLoaded").arg(relative, parsed.problem),
                  core::NoticeTopic::Record);
      return;
    }
    form.resolveNotice(core::NoticeTopic::Record);
    record = std::move(parsed.record);
  }

  form.ui().KillFile->show();
  form.ui().Label2->setCaption(picked);
  list->setBackColor(app::kWhite);
  form.ui().ZahlenSchirm->hide();
  form.clearAccordDisplay();
  const QString name = shortRecordName(picked, s.txtExt);
  form.setModeCaption(name, modeCaptionPoints(name.size()));
  form.setShown({form.ui().Infos, form.ui().InfosCopy}, true);
  form.ui().ShowComment->setCaption(QString());
  form.ui().Timer1->stop();
  LoadRecord(form, record ? &*record : nullptr);
  form.player().setChosenFile(picked);
  form.practiceFlow().recordLoaded();
}

bool LoadRecord(app::Form1& form, const Record* record) {
  core::AppState& s = form.state();
  StepModel& steps = form.steps();
  app::FileListBox* list = form.ui().RecordList;
  Player& player = form.player();
  player.unload();
  if (!record) {
    steps.clear();
    ShowLoadedRecord(form);
    list->setBackColor(s.highlightColour);
    return false;
  }

  s.noteTableFile = record->noteTableFile;
  if (record->comment) {
    form.ui().Comment->setText(*record->comment);
    form.ui().ShowComment->setCaption(*record->comment);
  }
  steps.load(*record);
  ShowLoadedRecord(form);
  player.loadRecord(steps.steps(), record->stepCount);

  list->setBackColor(app::kWhite);
  form.ui().NotenSchirm->show();
  board::LoadNoteTable(form);
  form.ui().ZahlenSchirm->show();
  rehearse(form);
  player.setMode(PlayMode::Single);
  form.ui().PlayMode->setPicture(form.ui().PlayMode2->downPicture());
  form.ui().ZahlenSchirm->setListIndex(0);
  form.ui().NotenSchirm->setListIndex(0);
  return true;
}

void ShowPickedRecord(app::Form1& form) {
  const QString name = shortRecordName(form.player().chosenFile(), form.state().txtExt);
  form.setModeCaption(name, modeCaptionPoints(name.size()));
  form.setShown({form.ui().KillFile, form.ui().NotenSchirm, form.ui().ZahlenSchirm}, true);
}

void PutAwayRecord(app::Form1& form) {
  form.ui().Label2->setCaption(QString());
  form.ui().ShowComment->setCaption(QString());
  form.player().unload();
  for (app::ListBox* l : {form.ui().NotenSchirm, form.ui().ZahlenSchirm}) {
    l->hide();
    l->clear();
  }
  form.ui().RecordList->setListIndexQuietly(-1);
  form.ui().KillFile->hide();
  form.practiceFlow().recordLoaded();
}

void KillFile_Click(app::Form1& form) {
  const QString relative = kRecordsFolder + form.player().chosenFile();
  if (!removeRecordFile(form, relative)) return;
  form.hideMarkers();
  form.ui().KillFile->hide();
  form.ui().Label2->setCaption(QString());
  form.player().unload();
  for (app::ListBox* l : {form.ui().NotenSchirm, form.ui().ZahlenSchirm}) {
    l->hide();
    l->clear();
  }
  form.ui().RecordList->refresh();
  form.setModeCaption(QString());
}

}  // namespace zondrel::app::library
