#pragma once

#include <QString>
#include <span>
#include <vector>

#include "play/KeyboardPlayState.h"
#include "records/StepModel.h"
#include "records/TakeRecorder.h"

namespace zondrel::core {

// A live recording of keyboard play, without a window: the take hears every chord keyboard play
// sounds (see KeyboardFlow), and each tick of the tempo writes what it heard into the step list.
// The record holds the buttons that sounded, on the side the bellows went, with their captions.
class RecordingFlow {
 public:
  RecordingFlow(records::TakeRecorder& take, records::StepModel& steps,
                const play::KeyboardPlayState& play, std::span<const QString> captions);

  // A new take into an empty step list; the chord keyboard play sounds now is held already.
  void start();
  // One tick of the tempo: every chord played since the last one, in order, or a play pause
  // while the chord written last is held. The list follows its last row.
  void tick();
  // The recording stops: the chords played since the last tick are written too.
  void stop();

 private:
  void write(const std::vector<records::TakeStep>& take);

  records::TakeRecorder& take_;
  records::StepModel& steps_;
  const play::KeyboardPlayState& play_;
  std::span<const QString> captions_;
};

}  // namespace zondrel::core
