#include "app/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <cstdio>
#include <utility>

#include "accordion/Grid.h"
#include "app/Artwork.h"
#include "app/ControlBuilder.h"
#include "app/Language.h"
#include "app/LanguagePresenter.h"
#include "app/ModePresenter.h"
#include "app/NoticePresenter.h"
#include "app/Panels.h"
#include "app/SettingsFile.h"
#include "app/Splash.h"
#include "app/UiTexts.h"
#include "app/board/BoardPresenter.h"
#include "app/board/MarkerLabel.h"
#include "app/controls/ControlBase.h"
#include "app/editing/ChordTest.h"
#include "app/editing/EditorMode.h"
#include "app/editing/LiveRecording.h"
#include "app/editing/SaveRecord.h"
#include "app/editing/StepEditing.h"
#include "app/keyboard/ButtonClicks.h"
#include "app/keyboard/KeyboardInput.h"
#include "app/keyboard/KeyboardPlay.h"
#include "app/keyboard/SystemKeyboardLayout.h"
#include "app/library/MidiFiles.h"
#include "app/library/RecordListUi.h"
#include "app/library/StepListView.h"
#include "app/playback/Playback.h"
#include "app/practice/Practice.h"
#include "app/sound/SoundPresenter.h"
#include "app/tablature/TablatureView.h"

namespace zondrel::app {

using core::DesignScale;
using core::NoticeTopic;
using core::ProgramMode;

namespace {
constexpr int kWindowHeightTwips = 10170;
// Around the picture when the window's shape differs from the design's.
constexpr QColor kMarginColour{34, 20, 10};
}  // namespace

Form1::Form1(core::Core& core, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      core_(core),
      keyboardLayoutSource_(keyboard::systemKeyboardLayout),
      background_(background()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowIcon(app::windowIcon());
  placer_ = new DesignPlacer(this);
  // The window opens with the side panel closed; the controls are placed at that size once.
  designWidth_ = twipsToPixels(kClosedPanelWidthTwips);
  resize(designSize());
  setMinimumSize(designSize() / 2);
  placer_->setScale(DesignScale(designSize(), size()));
  buildControls();
  const auto storeSetting = [this](const QString& key, const QString& value) {
    SaveSettings(*this, key, value);
  };
  presenters_.sound = sound::buildSound(core_, *this, ui_, storeSetting, this);
  notices_ = new NoticePresenter(ui_.StatusNotice, this);
  modes_ = new ModePresenter(ui_, this);
  languages_ = new LanguagePresenter(
      core_, {{ui_.Picture3, ui_.Picture1, ui_.Picture2, ui_.Picture4}},
      [this] { LoadLanguage(*this); }, storeSetting, this);
  connect(&core_, &core::Core::modeChanged, modes_, &ModePresenter::showModeView);
  connect(&core_, &core::Core::notice, this,
          [this](const QString& message, NoticeTopic topic) { notify(message, topic); });
  buildGrid();
  library::ShowStepList(*this);
  editing::ConnectStepEditing(*this);
  // Practice hears a change of tuning before the note table does.
  practiceFlow_ = &practice::ConnectPractice(*this);
  playback::WirePlayback(*this);
  connectEvents();
  Form_Load();
}

Form1::~Form1() {
  Form_Unload();
}

void Form1::buildControls() {
  buildControlTable(this, *placer_, ui_, timers_,
                    [this](std::function<void()> action) { afterFirstPaint(std::move(action)); });
}

void Form1::buildGrid() {
  const BoardControls board = buildBoardControls(this, *placer_);
  keys_ = board.buttons;
  markers_ = board.markers;
  // The step list covers the captions of the lists beneath it.
  ui_.EditBox->raise();
  // Notices and the splash lie over everything else.
  ui_.StatusNotice->raise();
  ui_.Splashscreen->raise();
}

void Form1::connectEvents() {
  WirePanels(*this);
  presenters_.board = board::buildBoard(core_, *this, ui_, keys_, markers_, this);
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    connect(Keys(i), &QAbstractButton::clicked, this,
            [this, i] { keyboard::Keys_Click(*this, i); });
  }
  const auto onClick = [this](CommandButton* button, void (*handler)(Form1&)) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { handler(*this); });
  };
  onClick(ui_.OnlineRecord, &editing::OnlineRecord_Click);
  onClick(ui_.TestAccords, &editing::TestAccords_Click);
  onClick(ui_.SaveRecord, &editing::SaveRecord_Click);
  onClick(ui_.Record, &editing::Record_Click);
  onClick(ui_.CancelRec, &editing::CancelRec_Click);
  onClick(ui_.ReEd, &editing::ReEd_Click);
  onClick(ui_.NextRecord, &editing::NextRecord_Click);
  onClick(ui_.EditBreak, &editing::EditBreak_Click);
  onClick(ui_.EditMute, &editing::EditMute_Click);
  onClick(ui_.AddInstrument, &editing::AddInstrument_Click);
  onClick(ui_.KillNote, &editing::KillNote_Click);
  onClick(ui_.RepIns, &editing::RepIns_Click);
  connect(ui_.Recorder, &QTimer::timeout, this, [this] { editing::Recorder_Timer(*this); });
  connect(ui_.TestRun, &QTimer::timeout, this, [this] { editing::TestRun_Timer(*this); });
  connect(ui_.EditBox, &ListBox::clickEvent, this, [this] { editing::EditBox_Click(*this); });
  connect(ui_.SaveName, &QLineEdit::textChanged, this, [this] { editing::SaveName_Change(*this); });
  connect(ui_.RecordList, &ListBox::clickEvent, this, [this] { library::RecordList_Click(*this); });
  connect(ui_.RecordLession, &CheckBox::clickEvent, this,
          [this] { library::RecordLession_Click(*this); });
  connect(ui_.KillFile, &QAbstractButton::clicked, this,
          [this] { library::KillFile_Click(*this); });
  library::bindMidiButtons(*this);
  connect(ui_.PlayStop, &QAbstractButton::clicked, this,
          [this] { playback::PlayStop_Click(*this); });
  connect(ui_.Break, &QAbstractButton::clicked, this, [this] { playback::Break_Click(*this); });
  connect(ui_.StopReplay, &QAbstractButton::clicked, this,
          [this] { playback::StopReplay_Click(*this); });
  connect(ui_.PlayMode, &QAbstractButton::clicked, this,
          [this] { playback::PlayMode_Click(*this); });
  connect(ui_.SpeedUp, &QAbstractButton::clicked, this,
          [this] { playback::ChangeTempo(*this, +1); });
  connect(ui_.SpeedDown, &QAbstractButton::clicked, this,
          [this] { playback::ChangeTempo(*this, -1); });
  connect(ui_.Timer1, &QTimer::timeout, this, [this] { playback::Timer1_Timer(*this); });
  connect(ui_.ZahlenSchirm, &ListBox::clickEvent, this,
          [this] { playback::ZahlenSchirm_Click(*this); });
  connect(ui_.NotenSchirm, &ListBox::clickEvent, this,
          [this] { playback::NotenSchirm_Click(*this); });
  connect(ui_.VRMode, &QAbstractButton::clicked, this, [this] { keyboard::VRMode_Click(*this); });
  connect(ui_.Online, &QTimer::timeout, this, [this] { keyboard::Online_Timer(*this); });
  keyboard::WireKeyboardPlay(*this);
  qApp->installEventFilter(new keyboard::KeyboardInput(
      core_.keyState(),
      [this] {
        const ProgramMode mode = core_.mode();
        return mode == ProgramMode::KeyboardPlay || mode == ProgramMode::LiveRecording ||
               mode == ProgramMode::Practice;
      },
      [this] { keyboard::KeysChanged(*this); }, this));
  connect(ui_.OnlineRecord, &QAbstractButton::clicked, this,
          [this] { keyboard::RecordingChanged(*this); });
  tablature::WireTablature(*this);
  WireSplash(*this);
}

void Form1::setShown(std::initializer_list<QWidget*> controls, bool shown) {
  for (QWidget* w : controls) w->setVisible(shown);
}

void Form1::onChordPlayed(std::function<void(const play::PlayedChord&)> listener) {
  connect(&core_, &core::Core::chordPlayed, this, std::move(listener));
}

QString Form1::text(const char* key, const QString& fallback) const {
  return core_.state().namedTexts.value(QString::fromLatin1(key), fallback);
}

QString Form1::text(const char* key) const {
  return text(key, englishText(key));
}

void Form1::showLimit() {
  setModeCaption(QStringLiteral("** LIMIT **"));
  beep();
}

void Form1::clearAccordDisplay() {
  Label* display = ui_.AccordDisplay;
  display->setCaption(QString());
  setFontPoints(display, 18);
}

void Form1::setWidthTwips(int twips) {
  designWidth_ = twipsToPixels(twips);
  setMinimumSize(designSize() / 2);
  if (!isMaximized() && !isFullScreen()) {
    const DesignScale& s = placer_->scale();
    resize(s.pixels(designWidth_), s.pixels(designSize().height()));
  }
  rescale();
}
int Form1::leftTwips() const {
  return qRound(x() / placer_->scale().factor()) * kTwipsPerPixel;
}
void Form1::setLeftTwips(int twips) {
  move(placer_->scale().pixels(twipsToPixels(twips)), y());
}

QSize Form1::designSize() const {
  return QSize(designWidth_, twipsToPixels(kWindowHeightTwips));
}

void Form1::placeDesign(QWidget* widget, int leftTwips, int topTwips, int widthTwips,
                        int heightTwips) {
  placer_->place(widget, QRect(leftTwips, topTwips, widthTwips, heightTwips));
}

void Form1::rescale() {
  const DesignScale now(designSize(), size());
  const DesignScale& was = placer_->scale();
  if (now.factor() == was.factor() && now.offset() == was.offset() && now.area() == was.area()) {
    return;
  }
  placer_->setScale(now);
  update();
}

void Form1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  rescale();
}

void Form1::notify(const QString& message, NoticeTopic topic) {
  std::fprintf(stderr, "zondrel: %s\n", qPrintable(message));
  showNotice(message, topic);
}

bool Form1::event(QEvent* event) {
  // A layout chosen while the window was in the background shows when it comes back.
  if (event->type() == QEvent::KeyboardLayoutChange || event->type() == QEvent::WindowActivate) {
    keyboard::KeyboardLayoutChanged(*this);
  }
  return QWidget::event(event);
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window is the program's only one: it becomes active when it is first shown.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void Form1::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  for (QTimer* t : timers_) t->stop();
  core_.midi().Midi_Out_close();
}

void Form1::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
}

void Form1::afterFirstPaint(std::function<void()> action) {
  if (painted_) {
    QTimer::singleShot(0, this, std::move(action));
  } else {
    afterFirstPaint_.push_back(std::move(action));
  }
}

void Form1::paintEvent(QPaintEvent*) {
  if (!painted_) {
    painted_ = true;
    QTimer::singleShot(0, this, [this] {
      for (auto& action : std::exchange(afterFirstPaint_, {})) action();
    });
  }
  QPainter p(this);
  const DesignScale& s = placer_->scale();
  const QRectF design(s.offset(), QSizeF(designSize()) * s.factor());
  if (design != QRectF(rect())) p.fillRect(rect(), kMarginColour);
  p.setClipRect(design);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF whole(s.offset(), QSizeF(background_.deviceIndependentSize()) * s.factor());
  drawSharp(p, whole, background_);
}

}  // namespace zondrel::app
