#include "core/Core.h"

#include <utility>

namespace zondrel::core {

Core::Core(WorkFolder work, midi::MidiSystem& midiSystem, QObject* parent)
    : QObject(parent), work_(std::move(work)), midi_(midiSystem) {}

void Core::setMode(ProgramMode mode) {
  mode_ = mode;
  emit modeChanged(mode);
}

}  // namespace zondrel::core
