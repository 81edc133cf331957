#include "core/Core.h"

#include <utility>

namespace zondrel::core {

Core::Core(WorkFolder work, midi::MidiSystem& midiSystem, QObject* parent)
    : QObject(parent), work_(std::move(work)), midi_(midiSystem) {
  playbackFlow_.setSoundOn([this] { return soundOn_; });
  playbackFlow_.setFixedInstrument([this] { return fixedInstrument_; });
  keyboardFlow_.useBass(bass_);
  playbackFlow_.useBass(bass_,
                        [this](const std::vector<int>& indices) { emit bassMarked(indices); });
}

void Core::setMode(ProgramMode mode) {
  mode_ = mode;
  emit modeChanged(mode);
}

}  // namespace zondrel::core
