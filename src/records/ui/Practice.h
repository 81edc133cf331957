#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::play {
struct PlayedChord;
}

namespace zondrel::records::ui {

// Connects the practice controls and the window's chord entry point; shows their captions in
// the chosen language. Runs before the window's other handlers are connected.
void ConnectPractice(app::Form1& form);

// Playback or wait mode starts (or resumes after a pause): the count-in, and in wait mode the
// run and the listening keyboard.
void PracticeStarted(app::Form1& form);
// Playback was paused.
void PracticePaused(app::Form1& form);
// Playback stopped: a wait-mode run ends, its result shows and goes into the history.
void PracticeStopped(app::Form1& form);
// A tick of the play timer: the metronome and the count-in click; wait mode passes pauses.
// True when the tick was taken and playback must not go on by itself.
bool PracticeTick(app::Form1& form);
// Playback passed the end of its section or record.
void PracticeLoopEnded(app::Form1& form);
// A chord the learner sounds, in wait mode.
void PracticeChord(app::Form1& form, const play::PlayedChord& chord);
// A record was picked: the section marks go and its progress picture is drawn.
void PracticeRecordLoaded(app::Form1& form);
// The speed buttons take the tempo out of the ramp's hands.
void PracticeTempoChanged(app::Form1& form);
// The tempo caption: the ramp's progress while one runs.
void ShowPracticeTempo(app::Form1& form);

}  // namespace zondrel::records::ui
