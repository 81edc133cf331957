#pragma once

#include <QString>
#include <functional>
#include <span>

#include "midi/MidiOut.h"
#include "records/StepModel.h"

namespace zondrel::core {

// What the flow reads from the rest of the program at the moment it needs it.
struct EditorSettings {
  std::span<const QString> noteNames;        // each button's note name, as the note table gives it
  std::span<const QString> instrumentNames;  // slots 1..128
  const int& instrument;                     // the instrument an instrument step sets
};

// The step editor without a window: clicks on the buttons build a chord of up to four, which is
// stored as the next step, onto the picked row or before it; pauses and instrument steps are
// stored whole, a picked row can be removed. The step list and its selection live in the step
// model, whose own listener draws them; the listeners here tell the window the rest.
class EditorFlow {
 public:
  EditorFlow(records::StepModel& steps, midi::MidiOut& out, EditorSettings settings);

  // A store went past what one editor visit or the list allows.
  void onLimit(std::function<void()> listener) { limit_ = std::move(listener); }
  // A store found nothing to store.
  void onNothingToStore(std::function<void()> listener) { nothing_ = std::move(listener); }
  // A step was stored: the buttons marked for it are marked no longer.
  void onMarksCleared(std::function<void()> listener) { marksCleared_ = std::move(listener); }
  // Where the next store goes (the end, onto the picked row or before it) may have changed.
  void onStoreTarget(std::function<void(records::StoreMode)> listener) {
    storeTarget_ = std::move(listener);
  }

  // A button clicked in the editor goes into the chord under construction; a click on a button
  // already in it, or a fifth, empties it.
  records::PressResult press(int button);
  // Empties the chord under construction.
  void clearPending();
  // Stores the chord under construction where the store target says. The output is reset
  // whatever happened.
  records::EditResult store();
  // A pause stored as a step of its own: sounding (the last chord rings on) or silent.
  records::EditResult storePause(bool sounding);
  // A step that changes to the instrument chosen now.
  records::EditResult storeInstrument();
  // The picked row goes; nothing stays picked.
  records::EditResult removePicked();
  // The next store onto the picked row, or before it.
  void toggleReplace();
  // A click on a row of the step list. Returns whether a row is picked now.
  bool clickRow(int row);
  // Tells the store target again, as after every edit.
  void showStoreTarget();

 private:
  records::EditResult stored(records::EditResult result);
  records::EditResult storeWhole(const records::Step& step);

  records::StepModel& steps_;
  midi::MidiOut& out_;
  EditorSettings settings_;
  std::function<void()> limit_ = [] {};
  std::function<void()> nothing_ = [] {};
  std::function<void()> marksCleared_ = [] {};
  std::function<void(records::StoreMode)> storeTarget_ = [](records::StoreMode) {};
};

}  // namespace zondrel::core
