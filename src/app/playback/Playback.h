#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::playback {

// Draws what playback's flow tells on the window and gives it the window's switches and
// practice; runs once the practice presenter is built.
void WirePlayback(app::Form1& form);
// Selects the row of a play position in the display lists.
void FollowStep(app::Form1& form, int position);
// Takes the player's next tick and performs it, following its row in the display lists.
void PlayTick(app::Form1& form);
void Timer1_Timer(app::Form1& form);
void PlayStop_Click(app::Form1& form);
void Break_Click(app::Form1& form);
void StopReplay_Click(app::Form1& form);
// Single, Repeat, Wait, and round again.
void PlayMode_Click(app::Form1& form);
// The tempo by a number of steps of 100 (+1 faster, -1 slower), within 0..5000.
void ChangeTempo(app::Form1& form, int steps);
// The two display lists select the same row.
void ZahlenSchirm_Click(app::Form1& form);
void NotenSchirm_Click(app::Form1& form);

}  // namespace zondrel::app::playback
