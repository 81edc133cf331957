#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/PracticeFlow.h"

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class CheckBox;
class CommandButton;
class Form1;
class Label;
class ListBox;
class PictureBox;
class Window;
struct Controls;
}  // namespace zondrel::app

namespace zondrel::app::practice {

class PendingChart;

// The practice controls of the side panel, and the lists and tempo captions practice draws on.
struct PracticeWidgets {
  Label* title = nullptr;
  CheckBox* metronome = nullptr;
  CheckBox* countIn = nullptr;
  CommandButton* accent = nullptr;
  CommandButton* volume = nullptr;
  CheckBox* ramp = nullptr;
  CommandButton* rampStep = nullptr;
  CommandButton* sectionFrom = nullptr;
  CommandButton* sectionTo = nullptr;
  CommandButton* wholeRecord = nullptr;
  Label* section = nullptr;
  CommandButton* playForMe = nullptr;
  // Both hands, the right hand or the left hand, round again at each click.
  CommandButton* hands = nullptr;
  Label* result = nullptr;
  PictureBox* chart = nullptr;
  // The bellows sign of the step waited for.
  Label* pull = nullptr;
  Label* push = nullptr;
  Label* tempo = nullptr;
  Label* tempoShadow = nullptr;
  // The switch that keeps the instrument chosen over the record's instrument steps.
  CheckBox* fixedInstrument = nullptr;
  // A click in the tuning list unloads the record.
  ListBox* tuningList = nullptr;
  // The display lists: rows are pressed to mark a section, which shows in its own colour.
  ListBox* notes = nullptr;
  ListBox* numbers = nullptr;
};

// What practice asks of the features beside it.
struct PracticeLinks {
  // Lets go of the buttons marked by mouse clicks, giving them their colour back.
  std::function<void()> resetKeyColours;
  // Keyboard play's keys are read while a run listens, and no longer after.
  std::function<void()> startPracticeKeys;
  std::function<void()> stopPracticeKeys;
};

// Connects the practice controls to the flow of practice it owns and draws what the flow tells:
// the markers and the bellows sign of the step waited for, flashes, the result, the section,
// the tempo and the progress chart, in the chosen language.
class PracticePresenter : public QObject {
 public:
  PracticePresenter(core::Core& core, Window& window, PracticeWidgets widgets, PracticeLinks links,
                    QObject* parent = nullptr);

  core::PracticeFlow& flow() { return flow_; }

 private:
  core::PracticeFlow::Hooks hooks();
  void connectControls();
  void connectFlow();
  QString tr(const char* key, const char* english) const;
  void showCounts(const records::WaitCounts& c, std::int64_t ms);
  void showBellows(std::optional<bool> push);
  void showTarget(const std::vector<int>& buttons, bool push);
  void showCurrentTarget();
  void showSection();
  void showTempo();
  void drawChart();
  void flash(const std::vector<int>& buttons);
  void hintDirection(bool push);
  void listen(bool listening);
  void showCaptions();
  void showHands();

  core::Core& core_;
  Window& window_;
  PracticeWidgets ui_;
  PracticeLinks links_;
  core::PracticeFlow flow_;
  PendingChart* chart_;
};

// Builds the presenter over the window's controls, a child of parent. Runs before the window's
// other handlers are connected: practice hears a change of tuning before the note table does.
PracticePresenter* buildPractice(core::Core& core, app::Form1& form, app::Controls& ui,
                                 QObject* parent);

}  // namespace zondrel::app::practice
