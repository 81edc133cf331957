#include "core/RecordingFlow.h"

#include "play/PlayedChord.h"
#include "records/RecordFile.h"

namespace zondrel::core {

RecordingFlow::RecordingFlow(records::TakeRecorder& take, records::StepModel& steps,
                             const play::KeyboardPlayState& play, std::span<const QString> captions)
    : take_(take), steps_(steps), play_(play), captions_(captions) {}

void RecordingFlow::start() {
  take_.begin(play::PlayedChord::of(play_.sounding));
  steps_.clear();
}

void RecordingFlow::tick() {
  steps_.follow(steps_.count() - 1);
  write(take_.tick());
}

void RecordingFlow::stop() {
  write(take_.finish());
}

void RecordingFlow::write(const std::vector<records::TakeStep>& take) {
  using Kind = records::TakeStep::Kind;
  for (const records::TakeStep& t : take) {
    switch (t.kind) {
      case Kind::Chord:
        steps_.append(records::recordedRow(t.buttons, captions_));
        break;
      case Kind::Pause:
        steps_.append({records::kPausePlay, records::Step::pauseRing()});
        break;
      case Kind::CompleteLast:
        steps_.replaceLast(records::recordedRow(t.buttons, captions_));
        break;
    }
  }
}

}  // namespace zondrel::core
