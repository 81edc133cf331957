#pragma once

#include <QObject>
#include <QPixmap>
#include <functional>
#include <vector>

class QTimer;
class QWidget;

namespace zondrel::core {
class Core;
class PracticeFlow;
}  // namespace zondrel::core

namespace zondrel::app {
class CheckBox;
class CommandButton;
class Form1;
class Label;
class ListBox;
class Window;
struct Controls;
}  // namespace zondrel::app

namespace zondrel::app::playback {

// The controls of playback, and the record choice it makes room for while a record plays.
struct PlaybackWidgets {
  CommandButton* play = nullptr;
  Label* playLabel = nullptr;
  CommandButton* pause = nullptr;
  Label* pauseLabel = nullptr;
  CommandButton* stop = nullptr;
  Label* stopLabel = nullptr;
  // Single, Repeat and Wait; the hidden twin holds the pictures of the first two.
  CommandButton* replayMode = nullptr;
  const CommandButton* replayModePictures = nullptr;
  CommandButton* faster = nullptr;
  CommandButton* slower = nullptr;
  // The two display lists, by step number and by notes, and the switches that show them.
  ListBox* numbers = nullptr;
  ListBox* notes = nullptr;
  CheckBox* showNumbers = nullptr;
  CheckBox* showNotes = nullptr;
  // The display at the right.
  Label* chordDisplay = nullptr;
  QTimer* tick = nullptr;
};

// What playback asks of the features beside it.
struct PlaybackLinks {
  // Wait mode's controls are in the side panel.
  std::function<void()> openSidePanel;
  // The record list lights up when play is pressed without a record.
  std::function<void()> markRecordList;
  // Hidden while a record plays, back when it stops: the record and note table lists and the
  // buttons beside them.
  std::function<void(bool shown)> showRecordChoice;
};

// Play, pause and stop, the replay mode, the tempo buttons and the play timer, drawn from the
// core's playback flow: the markers of the chord that sounds and the row that follows it.
class PlaybackPresenter : public QObject {
 public:
  PlaybackPresenter(core::Core& core, Window& window, core::PracticeFlow& practice,
                    PlaybackWidgets widgets, PlaybackLinks links, QObject* parent = nullptr);

  void play();
  void pause();
  void stop();
  // The stop button's picture, for other buttons that stop what they started.
  QPixmap stopPicture() const;
  // Whether the play timer runs, and stopping it without the rest of a stop.
  bool ticking() const;
  void stopTicking();
  // The replay mode button shows single play.
  void showSinglePlay();
  // Single, Repeat, Wait, and round again.
  void nextReplayMode();
  // The tempo by a number of steps of 100 (+1 faster, -1 slower), within 0..5000.
  void changeTempo(int steps);
  // One tick of the play timer, at the tempo now.
  void timerTick();
  // Selects the row of a play position in the display lists; a beep when there is none.
  void followStep(int position);

 private:
  void connectControls();
  void connectFlows();
  void showStopped();
  void setShown(const std::vector<QWidget*>& widgets, bool shown);

  core::Core& core_;
  Window& window_;
  core::PracticeFlow& practice_;
  PlaybackWidgets ui_;
  PlaybackLinks links_;
};

// Builds the presenter over the window's controls, a child of parent.
PlaybackPresenter* buildPlayback(core::Core& core, app::Form1& form, app::Controls& ui,
                                 QObject* parent);

}  // namespace zondrel::app::playback
