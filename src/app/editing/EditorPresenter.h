#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/controls/CommandButton.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class Window;
}

namespace zondrel::records {
enum class StoreMode;
}

namespace zondrel::app::editing {

// The step editor's own controls.
struct EditorWidgets {
  CommandButton* open;     // enters the editor
  Label* openCaption;      // under it; points at a recording that waits for the editor
  CommandButton* cancel;   // leaves the editor without saving
  CommandButton* restart;  // drops the loaded steps for a new list
  Label* restartCaption;
  TextBox* saveName;
  CommandButton* save;
  TextBox* comment;
  Label* pending;       // the chord under construction
  Label* pendingNotes;  // its notes and its buttons
  Label* pendingButtons;
  ListBox* steps;               // the step list
  CommandButton* store;         // stores the chord under construction
  Label* storeCaption;          // over the store button: where the store goes
  const Label* replaceCaption;  // the language's words for the two store targets
  const Label* insertCaption;
  CommandButton* replaceInsert;
  CommandButton* deleteRow;
  CommandButton* ringingPause;
  CommandButton* silentPause;
  CommandButton* instrument;
  QWidget* help1;  // the help panels
  QWidget* help2;
  CommandButton* chordTest;
  QTimer* chordTestTick;
  CommandButton* record;  // live recording in keyboard play
  Label* recordCaption;
  QTimer* recordTick;
  // What leaving the editor shows and hides besides the free-play view.
  std::vector<QWidget*> shownOnLeave;
  std::vector<QWidget*> hiddenOnLeave;
};

// What the editor asks of the other features and of the window's panels.
struct EditorNeighbours {
  std::function<void()> resetKeyColours;
  // Puts a picked record away: the take becomes the step list.
  std::function<void()> putAwayRecord;
  // The comment shown with the picked record, and taking it down.
  std::function<QString()> pickedComment;
  std::function<void()> clearPickedComment;
  std::function<void()> clearPickedName;
  // Whether the list is saved as a lesson rather than a record.
  std::function<bool()> savesLesson;
  // The record lists learn of a file just saved.
  std::function<void()> showSavedRecord;
  std::function<void()> closeSidePanel;
  // The editor's layout back to its normal width, when it is not.
  std::function<void()> restoreLayout;
  // The note names back to their plain format.
  std::function<void()> plainNoteFormat;
  std::function<void()> showKeyboardCaption;
  // The program's version as the window shows it.
  std::function<QString()> version;
};

// The step editor on the window: entering and leaving it, the chord under construction and the
// edits of the step list through the editor flow, saving, live recording through the recording
// flow and the chord test through the playback flow.
class EditorPresenter : public QObject {
  Q_OBJECT
 public:
  EditorPresenter(core::Core& core, Window& window, EditorWidgets widgets,
                  EditorNeighbours neighbours, QObject* parent = nullptr);

  // Enters the editor on whatever the step list holds.
  void enter();
  // Leaves the editor for free play; the step list is empty afterwards.
  void leave();
  void cancel();
  // Drops the loaded steps and starts a new list inside the editor.
  void restart();
  // Writes the step list as a record or lesson under the typed name, then leaves the editor.
  void save();
  void saveNameEdited();

  void storeChord();
  // A pause stored as a step of its own, ringing on or silent.
  void storePause(bool ringing);
  void storeInstrument();
  void deleteRow();
  void toggleReplace();
  void rowClicked();

  // Starts recording keyboard play into a new step list, or stops it and proposes a name.
  void toggleRecording();
  // One recording tick: every chord played since the last one, in order.
  void recordTick();
  // Leaving keyboard play ends a live recording through its own stop, and the recording's timer.
  void endRecording();
  // The button that opens the editor and its caption, shown or hidden.
  void showOpenButton(bool shown);
  // The name typed for the step list and the comment it is saved with.
  QString typedName() const;
  QString comment() const;
  // The comment box takes the comment of a record loaded.
  void showComment(const QString& comment);
  // The pause, mute and instrument tools, usable while no chord is under construction.
  void enableStepTools(bool enabled);

  // Starts the chord test on the step list, or stops it.
  void toggleChordTest();
  void chordTestTick();
  // Ends a running test without the stop steps' sounds.
  void endChordTest();

 private:
  void connectWidgets();
  void connectFlow();
  void showStepChanges();
  void drawStoreTarget(records::StoreMode mode);
  void showCommentPrompt();
  void enableEditing();
  void showTestIdle();
  void startRecording();
  void stopRecording();

  core::Core& core_;
  Window& window_;
  EditorWidgets w_;
  EditorNeighbours neighbours_;
};

}  // namespace zondrel::app::editing
