#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "app/Controls.h"
#include "app/Presenters.h"
#include "app/Window.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/DesignPlacer.h"
#include "app/controls/ListBox.h"
#include "app/controls/NoticeBoard.h"
#include "app/controls/SimpleControls.h"
#include "core/Core.h"
#include "play/KeyCaps.h"

// The window is designed at a fixed size, 1011 x 678 pixels with the side panel closed, and
// every control has its place there in twips (15 to the pixel) and its font in points. The window
// may take any size: the whole design is scaled by one factor to fit it, the rest of the window
// left as margins, and each control's place and font are applied again times that factor.
//
// Controls of the control table and the button grid are placed when they are built. A control
// made in code is placed with placeDesign(widget, leftTwips, topTwips, widthTwips, heightTwips)
// (relative to its parent control when it is inside one), and its font is set with
// setFontPoints(widget, points); designTwips(widget) tells where a control is in the design. A
// control moved or resized with QWidget's own calls is taken to be given in pixels of the design,
// so absolute positions stay right at any scale; positions worked out from a control's current
// x(), y(), width() or height() are pixels of the window and must go through designTwips instead.
// Children of the window never placed are taken at the next rescale as they stand then.

namespace zondrel::core {
class PracticeFlow;
}

namespace zondrel::app {

// The one window, over the program's core. It owns the controls, raises Load, Activate and
// Unload, and routes each control's event to the handler of the subsystem that owns it.
class Form1 : public QWidget, public Window {
  Q_OBJECT
 public:
  // The core outlives the window.
  explicit Form1(core::Core& core, QWidget* parent = nullptr);
  ~Form1() override;

  core::Core& core() { return core_; }
  // The core's parts, for the handlers that still reach them through the window.
  core::AppState& state() { return core_.state(); }
  const core::AppState& state() const { return core_.state(); }
  midi::MidiOut& midi() { return core_.midi(); }
  midi::Voices& voices() { return core_.voices(); }
  const core::WorkFolder& work() const { return core_.work(); }
  play::KeyState& keyState() { return core_.keyState(); }
  play::KeyboardPlayState& keyboardPlay() { return core_.keyboardPlay(); }
  // What the user's keyboard prints on each key, for the letters of keyboard play; null when
  // that is unknown. The source is the system's keyboard unless a test sets another.
  using KeyboardLayoutSource = std::function<std::unique_ptr<play::KeyboardLayout>()>;
  std::unique_ptr<play::KeyboardLayout> keyboardLayout() const { return keyboardLayoutSource_(); }
  void setKeyboardLayoutSource(KeyboardLayoutSource source) {
    keyboardLayoutSource_ = std::move(source);
  }
  play::MidiNoteInput& midiNotes() { return core_.midiNotes(); }
  // EditBox shows the step list.
  records::StepModel& steps() { return core_.steps(); }
  records::TakeRecorder& take() { return core_.take(); }
  core::KeyboardFlow& keyboardFlow() { return core_.keyboardFlow(); }
  core::RecordingFlow& recordingFlow() { return core_.recordingFlow(); }
  records::Player& player() { return core_.player(); }
  records::Practice& practice() { return core_.practice(); }
  // The rules of practice, driven by playback and the chords played.
  core::PracticeFlow& practiceFlow() { return *practiceFlow_; }

  // A chord the learner sounds, to the core; the listener hears it while the window lives.
  void chordPlayed(const play::PlayedChord& chord) { core_.playChord(chord); }
  void onChordPlayed(std::function<void(const play::PlayedChord&)> listener);

  // The named controls and timers, typed.
  Controls& ui() { return ui_; }
  const Controls& ui() const { return ui_; }
  CommandButton* Keys(int index) const { return keys_.at(index); }
  CommandButton* boardButton(int index) const override { return keys_.at(index); }
  Label* Acco2(int index) const { return markers_.at(index); }
  // The markers Acco2(1..4) over the buttons of the chord that sounds: hides them all, or puts
  // one over a button with a caption, moved right by shift pixels, in a colour (&H00BBGGRR).
  void hideMarkers() override;
  void showMarker(int marker, int button, const QString& caption, int shift = 0,
                  std::uint32_t bgr = kMarkerYellow) override;
  // While held, hiding and showing markers only notes what is wanted; releasing puts the last
  // wanted state on the window. For passes over many chords of which only the last is seen.
  void holdMarkers() override;
  void releaseMarkers() override;

  // What the program is doing. setMode shows, hides, enables and disables the controls of the
  // mode's view and sets its caption, when it has one, in the default size.
  core::ProgramMode mode() const { return core_.mode(); }
  void setMode(core::ProgramMode mode) { core_.setMode(mode); }
  // Back to a mode whose controls the caller has put back itself.
  void resumeMode(core::ProgramMode mode) { core_.resumeMode(mode); }

  // Shows or hides the named controls.
  void setShown(std::initializer_list<QWidget*> controls, bool shown);
  // The large mode caption and its shadow copy, which always show the same text.
  void setModeCaption(const QString& caption) override;
  void setModeCaption(const QString& caption, double points) override;
  QString modeCaption() const override;
  // "** LIMIT **" in the mode caption, and a beep: a step list too long for what was asked.
  void showLimit() override;
  // Empties the display at the right and gives it the font size of the texts that follow.
  void clearAccordDisplay() override;

  // The window's width and left edge in twips of the design, whatever its scale.
  int widthTwips() const;
  void setWidthTwips(int twips);
  int leftTwips() const;
  void setLeftTwips(int twips);
  // The window's size unscaled, in pixels, and the factor it is shown at now.
  QSize designSize() const;
  double scale() const override;
  // Places a control made in code, in twips of the design; see the top of this file.
  void placeDesign(QWidget* widget, int leftTwips, int topTwips, int widthTwips,
                   int heightTwips) override;
  // A control's place in twips of the design.
  QRect designTwips(QWidget* widget) const override;

  // A message about a file or the sound output: on the terminal and in the window, in front of
  // the ones before it.
  void notify(const QString& message,
              core::NoticeTopic topic = core::NoticeTopic::General) override;
  // The same in the window only, for a message already written to the terminal once.
  void showNotice(const QString& message,
                  core::NoticeTopic topic = core::NoticeTopic::General) override;
  // A success that makes the messages about its topic untrue takes them down.
  void resolveNotice(core::NoticeTopic topic) override;
  void beep() override;

  // A text of the current language by its key in the language file ("#@key"); the program's
  // own text, in English, when the file does not name it.
  QString text(const char* key, const QString& fallback) const override;
  // The same for the program's own texts, whose English lives in one table (app/UiTexts).
  QString text(const char* key) const override;
  // Runs whenever the language texts have been loaded, so captions built in code follow a
  // language choice.
  void onLanguageLoaded(std::function<void()> listener) override;
  void languageLoaded();
  // Runs once the window has painted itself for the first time (at once, if it has): for the
  // parts that are not in sight when the window opens.
  void afterFirstPaint(std::function<void()> action) override;

  // The Load event; runs once, from the constructor, before the window is first shown.
  // The presenters, one per feature, for the few requests one feature makes of another.
  Presenters& presenters() { return presenters_; }

  void Form_Load();
  void Form_Activate();
  void Form_Unload();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildControls();
  void showModeView(core::ProgramMode mode);
  void rescale();
  void buildGrid();
  void connectEvents();

  core::Core& core_;
  KeyboardLayoutSource keyboardLayoutSource_;
  core::PracticeFlow* practiceFlow_ = nullptr;  // its presenter's, a child of the window
  QPixmap background_;
  std::vector<QTimer*> timers_;
  Controls ui_;
  Presenters presenters_;
  DesignPlacer* placer_ = nullptr;
  int designWidth_ = 0;
  std::array<CommandButton*, 68> keys_{};
  std::array<Label*, 5> markers_{};  // 1..4 used
  struct WantedMarker {
    bool shown = false;
    int button = 0;
    QString caption;
    int shift = 0;
    std::uint32_t bgr = 0;
  };
  bool markersHeld_ = false;
  std::array<std::optional<WantedMarker>, 5> wantedMarkers_{};
  void showNotices();

  Notices notices_;
  QTimer noticeTimer_;
  std::vector<std::function<void()>> languageListeners_;
  std::vector<std::function<void()>> afterFirstPaint_;
  bool painted_ = false;
  bool activated_ = false;
  bool unloaded_ = false;
};

}  // namespace zondrel::app
