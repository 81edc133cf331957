#pragma once

#include <QString>
#include <utility>

#include "midi/Metronome.h"
#include "play/PollSchedule.h"
#include "records/TempoRamp.h"
#include "records/WaitMode.h"

namespace zondrel::records {

// Everything the practice aids keep between ticks: the judge of wait mode, the tempo ramp, the
// metronome with its count-in, and the rows of the list a section starts from.
struct Practice {
  explicit Practice(WaitJudge::Clock clock = play::steadyMs) : judge(std::move(clock)) {}

  WaitJudge judge;
  TempoRamp ramp;
  int rampStep = 100;  // tempo units: 2 %
  midi::Metronome metronome;
  midi::CountIn countIn;
  bool countInOn = false;
  int tick = 0;              // metronome ticks since the start; -1 while the lead-in passes
  bool waitRunning = false;  // wait mode has started and not stopped
  bool pauseDue = false;     // the step shown passes at the next tick
  int anchorRow = -1;        // where a shift-click section starts
  Step current;              // the step waited for, as the file gives it
};

}  // namespace zondrel::records
