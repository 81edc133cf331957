#include "core/EditorFlow.h"

#include <cstddef>

#include "records/Step.h"

namespace zondrel::core {

using records::EditResult;

EditorFlow::EditorFlow(records::StepModel& steps, midi::MidiOut& out, EditorSettings settings)
    : steps_(steps), out_(out), settings_(settings) {}

records::PressResult EditorFlow::press(int button) {
  return steps_.press(button, settings_.noteNames[static_cast<std::size_t>(button)]);
}

void EditorFlow::clearPending() {
  steps_.clearPending();
}

EditResult EditorFlow::store() {
  const EditResult result = stored(steps_.store());
  showStoreTarget();
  return result;
}

EditResult EditorFlow::storePause(bool sounding) {
  return storeWhole(sounding ? records::Step::pauseRing() : records::Step::pauseMute());
}

EditResult EditorFlow::storeInstrument() {
  const int n = settings_.instrument;
  return storeWhole(
      records::Step::instrumentChange(n, records::instrumentName(settings_.instrumentNames, n)));
}

EditResult EditorFlow::removePicked() {
  const EditResult result = steps_.removePicked();
  showStoreTarget();
  return result;
}

void EditorFlow::toggleReplace() {
  steps_.toggleReplace();
  showStoreTarget();
}

bool EditorFlow::clickRow(int row) {
  const bool picked = steps_.userClick(row) >= 0;
  showStoreTarget();
  return picked;
}

void EditorFlow::showStoreTarget() {
  storeTarget_(steps_.storeMode());
}

EditResult EditorFlow::stored(EditResult result) {
  if (result == EditResult::Limit) {
    limit_();
  } else if (result == EditResult::Empty) {
    nothing_();
  } else {
    marksCleared_();
  }
  out_.ResetMidi();
  return result;
}

EditResult EditorFlow::storeWhole(const records::Step& step) {
  const EditResult result = stored(steps_.storeWhole(step));
  showStoreTarget();
  return result;
}

}  // namespace zondrel::core
