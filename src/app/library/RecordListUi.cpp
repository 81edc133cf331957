#include "app/library/RecordListUi.h"

#include <QTimer>

#include "app/Form1.h"
#include "app/board/NoteTableUi.h"
#include "app/editing/EditorMode.h"
#include "app/playback/Playback.h"
#include "core/PracticeFlow.h"

namespace zondrel::app::library {

LibraryPresenter* buildLibrary(app::Form1& form) {
  Controls& ui = form.ui();
  LibraryWidgets widgets{.records = ui.RecordList,
                         .lessonsShown = ui.RecordLession,
                         .listTitle = ui.Label3,
                         .listTitles = ui.Label25,
                         .pickedFile = ui.Label2,
                         .deleteFile = ui.KillFile,
                         .comment = ui.ShowComment,
                         .commentBox = ui.Comment,
                         .recordSteps = ui.NotenSchirm,
                         .stepNumbers = ui.ZahlenSchirm,
                         .editorSteps = ui.EditBox,
                         .pendingStep = {ui.EditorTMP, ui.EditorTMP2, ui.EditorTMP3},
                         .exportMidi = ui.ExportMidi,
                         .importMidi = ui.ImportMidi};
  LibraryNeighbours neighbours{
      .stopPlayback = [&ui] { ui.Timer1->stop(); },
      .showSinglePlay = [&ui] { ui.PlayMode->setPicture(ui.PlayMode2->downPicture()); },
      .loadNoteTable = [&form] { board::LoadNoteTable(form); },
      .showModeCaption =
          [&ui] {
            ui.Infos->show();
            ui.InfosCopy->show();
          },
      .recordLoaded = [&form] { form.practiceFlow().recordLoaded(); },
      .changeTempo = [&form](int steps) { playback::ChangeTempo(form, steps); },
      .openEditor = [&form] { editing::Record_Click(form); }};
  return new LibraryPresenter(form.core(), form, widgets, std::move(neighbours), form);
}

void ApplyListFilter(app::Form1& form) {
  form.presenters().library->applyListFilter();
}

void ShowPickedRecord(app::Form1& form) {
  form.presenters().library->showPickedRecord();
}

void PutAwayRecord(app::Form1& form) {
  form.presenters().library->putAwayRecord();
}

}  // namespace zondrel::app::library
