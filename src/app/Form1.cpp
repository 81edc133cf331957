#include "app/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTextStream>
#include <cstdio>
#include <utility>

#include "accordion/Grid.h"
#include "app/Artwork.h"
#include "app/ControlFactory.h"
#include "app/ControlTable.h"
#include "app/Language.h"
#include "app/ModeViews.h"
#include "app/Panels.h"
#include "app/Splash.h"
#include "app/UiTexts.h"
#include "app/board/NoteTableUi.h"
#include "app/controls/ControlBase.h"
#include "app/editing/EditorBuilder.h"
#include "app/keyboard/KeyboardPlay.h"
#include "app/keyboard/SystemKeyboardLayout.h"
#include "app/library/RecordListUi.h"
#include "app/playback/Playback.h"
#include "app/practice/Practice.h"
#include "app/sound/Instruments.h"
#include "app/tablature/TablatureView.h"

namespace zondrel::app {

using core::DesignScale;
using core::NoticeTopic;
using core::ProgramMode;

namespace {
constexpr int kWindowHeightTwips = 10170;
constexpr int kNoticeMilliseconds = 20000;
constexpr int kMarkerWidthTwips = 735;
constexpr int kMarkerHeightTwips = 615;
// Around the picture when the window's shape differs from the design's.
constexpr QColor kMarginColour{34, 20, 10};

// The marker over a sounding button, yellow unless told otherwise.
class MarkerLabel : public Label {
 public:
  using Label::Label;
  void setColour(std::uint32_t bgr) {
    if (bgr == bgr_) return;
    bgr_ = bgr;
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colourFromBgr(bgr_));
    p.setPen(QPen(QColor(90, 70, 0), 1.5));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.end();
    Label::paintEvent(event);
  }

 private:
  std::uint32_t bgr_ = Form1::kMarkerYellow;
};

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
  core_.setSoundOn(ui_.SoundOnOff->value());
  core_.setFixedInstrument(ui_.SaveInst->value());
  connect(ui_.SoundOnOff, &QAbstractButton::toggled, &core_, &core::Core::setSoundOn);
  connect(ui_.SaveInst, &QAbstractButton::toggled, &core_, &core::Core::setFixedInstrument);
  connect(&core_, &core::Core::modeChanged, this, &Form1::showModeView);
  connect(&core_, &core::Core::notice, this,
          [this](const QString& message, NoticeTopic topic) { notify(message, topic); });
  buildGrid();
  presenters_.library = library::buildLibrary(*this);
  presenters_.editor = editing::buildEditor(core_, *this, ui_, this);
  // Practice hears a change of tuning before the note table does.
  presenters_.practice = practice::buildPractice(core_, *this, ui_, this);
  practiceFlow_ = &presenters_.practice->flow();
  connectEvents();
  noticeTimer_.setSingleShot(true);
  connect(&noticeTimer_, &QTimer::timeout, this, [this] {
    notices_.clear();
    showNotices();
  });
  connect(static_cast<NoticeLabel*>(ui_.StatusNotice), &NoticeLabel::dismissClicked, this, [this] {
    notices_.dismissNewest();
    showNotices();
  });
  Form_Load();
}

Form1::~Form1() {
  Form_Unload();
}

void Form1::buildControls() {
  // The table's names, for its parents and for binding the handles; nothing asks by name later.
  QHash<QString, QWidget*> byName;
  QHash<QString, QTimer*> timersByName;
  for (const ControlSpec& s : controlTable()) {
    const QString name = QString::fromUtf8(s.name);
    QWidget* parentWidget = s.parent ? byName.value(QString::fromUtf8(s.parent)) : this;
    if (!parentWidget)
      qFatal("Control %s lies in %s, which is not built before it", s.name, s.parent);
    QWidget* w = makeControl(s, parentWidget);
    w->setObjectName(name);
    placer_->place(w, QRect(s.left, s.top, s.width, s.height));
    const double points = s.fontSize > 0 ? s.fontSize : 8.25;
    QFont f = w->font();
    if (s.font) f.setFamily(QString::fromUtf8(s.font));
    f.setBold(s.bold);
    if (auto* box = qobject_cast<TextBox*>(w)) {
      f.setPixelSize(fontPixels(w, points));
      box->setFontLater(f);
      rememberFontPoints(w, points);
      afterFirstPaint([box] { box->applyLaterFont(); });
    } else {
      setFontAtPoints(w, f, points);
    }
    if (*s.tooltip) w->setToolTip(QString::fromUtf8(s.tooltip));
    setTag(w, QString::fromUtf8(s.tag));
    w->setVisible(s.visible);
    byName.insert(name, w);
  }

  for (const TimerSpec& t : timerTable()) {
    auto* timer = new QTimer(this);
    timer->setObjectName(QString::fromUtf8(t.name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(t.interval);
    if (t.enabled) timer->start();
    timersByName.insert(timer->objectName(), timer);
    timers_.push_back(timer);
  }
  ui_.bind(
      [&byName]<typename T>(const char* name) {
        auto* w = qobject_cast<T*>(byName.value(QString::fromLatin1(name)));
        if (!w) qFatal("Form1 has no control %s of the kind asked for", name);
        return w;
      },
      [&timersByName](const char* name) {
        QTimer* t = timersByName.value(QString::fromLatin1(name));
        if (!t) qFatal("Form1 has no timer named %s", name);
        return t;
      });
}

void Form1::buildGrid() {
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    const accordion::TwipsRect r = accordion::buttonPlaceTwips(i);
    auto* key = new CommandButton(this);
    key->setObjectName(QStringLiteral("Keys(%1)").arg(i));
    placer_->place(key, QRect(r.left, r.top, r.width, r.height));
    key->setCaption(QStringLiteral("-"));
    QFont f = key->font();
    f.setFamily(QStringLiteral("MS Sans Serif"));
    setFontAtPoints(key, f, 8.25);
    key->show();
    keys_[static_cast<std::size_t>(i)] = key;
  }
  for (int k = 1; k <= 4; ++k) {
    auto* marker = new MarkerLabel(this);
    marker->setObjectName(QStringLiteral("Acco2(%1)").arg(k));
    placer_->place(marker, QRect(0, 0, kMarkerWidthTwips, kMarkerHeightTwips));
    marker->setAlignment(Qt::AlignCenter);
    marker->setTextColour(Qt::black);
    QFont f = marker->font();
    f.setBold(true);
    setFontAtPoints(marker, f, 18);
    marker->hide();
    markers_[static_cast<std::size_t>(k)] = marker;
  }
  // The step list covers the captions of the lists beneath it.
  ui_.EditBox->raise();
  // Notices and the splash lie over everything else.
  ui_.StatusNotice->raise();
  ui_.Splashscreen->raise();
}

void Form1::connectEvents() {
  connect(ui_.PlusIns, &QAbstractButton::clicked, this,
          [this] { sound::InstrumentStep(*this, +1); });
  connect(ui_.InstPlus, &QAbstractButton::clicked, this,
          [this] { sound::InstrumentStep(*this, +1); });
  connect(ui_.MinusIns, &QAbstractButton::clicked, this,
          [this] { sound::InstrumentStep(*this, -1); });
  connect(ui_.InstMinus, &QAbstractButton::clicked, this,
          [this] { sound::InstrumentStep(*this, -1); });
  connect(ui_.SaveInst, &CheckBox::clickEvent, this, [this] { sound::SaveInst_Click(*this); });
  connect(ui_.SoundOnOff, &CheckBox::clickEvent, this, [this] { sound::SoundOnOff_Click(*this); });
  connect(ui_.Check1, &CheckBox::clickEvent, this, [this] { Check1_Click(*this); });
  connect(ui_.Check2, &CheckBox::clickEvent, this, [this] { Check2_Click(*this); });
  connect(ui_.Check3, &CheckBox::clickEvent, this, [this] { Check3_Click(*this); });
  connect(ui_.Expand, &QAbstractButton::clicked, this, [this] { Expand_Click(*this); });
  connect(ui_.Shrink, &QAbstractButton::clicked, this, [this] { Shrink_Click(*this); });
  connect(ui_.NoteList, &ListBox::clickEvent, this, [this] { board::NoteList_Click(*this); });
  connect(ui_.OrvezFormat, &CheckBox::clickEvent, this,
          [this] { board::OrvezFormat_Click(*this); });
  presenters_.playback = playback::buildPlayback(core_, *this, ui_, this);
  presenters_.keyboard = keyboard::buildKeyboard(core_, *this, ui_, this);
  presenters_.tablature = tablature::buildTablature(core_, *this, ui_, *this);
  connect(ui_.SplashTimer, &QTimer::timeout, this, [this] { SplashTimer_Timer(*this); });
  connect(ui_.Splashscreen, &PictureBox::clickEvent, this, [this] { Splashscreen_Click(*this); });
  connect(ui_.NeverCheck, &CheckBox::clickEvent, this, [this] { NeverCheck_Click(*this); });
  for (const auto& [flag, language] :
       {std::pair{ui_.Picture3, "lang_ger"}, std::pair{ui_.Picture1, "lang_eng"},
        std::pair{ui_.Picture2, "lang_spa"}, std::pair{ui_.Picture4, "lang_fre"}}) {
    const QString file = QString::fromLatin1(language);
    connect(flag, &PictureBox::clickEvent, this, [this, file] { ChooseLanguage(*this, file); });
  }
  connect(ui_.Copyright, &PictureBox::clickEvent, this, [this] { Copyright_Click(*this); });
  connect(ui_.scrolltext, &QTimer::timeout, this, [this] { scrolltext_Timer(*this); });
}

void Form1::setShown(std::initializer_list<QWidget*> controls, bool shown) {
  for (QWidget* w : controls) w->setVisible(shown);
}

void Form1::hideMarkers() {
  for (int m = 1; m < static_cast<int>(markers_.size()); ++m) {
    if (markersHeld_) {
      wantedMarkers_.at(m) = WantedMarker{};
    } else {
      markers_.at(m)->hide();
    }
  }
}

void Form1::holdMarkers() {
  markersHeld_ = true;
  wantedMarkers_.fill(std::nullopt);
}

void Form1::releaseMarkers() {
  markersHeld_ = false;
  for (int m = 1; m < static_cast<int>(markers_.size()); ++m) {
    const std::optional<WantedMarker> wanted = std::exchange(wantedMarkers_.at(m), std::nullopt);
    if (!wanted) continue;
    if (wanted->shown) {
      showMarker(m, wanted->button, wanted->caption, wanted->shift, wanted->bgr);
    } else {
      markers_.at(m)->hide();
    }
  }
}

void Form1::showMarker(int marker, int button, const QString& caption, int shift,
                       std::uint32_t bgr) {
  if (markersHeld_) {
    wantedMarkers_.at(marker) = WantedMarker{true, button, caption, shift, bgr};
    return;
  }
  constexpr int kMarkerOffset = 3;
  const QRect key = placer_->designTwips(Keys(button));
  Label* label = Acco2(marker);
  static_cast<MarkerLabel*>(label)->setColour(bgr);
  placeDesign(label, key.left() + (shift - kMarkerOffset) * kTwipsPerPixel,
              key.top() - kMarkerOffset * kTwipsPerPixel, kMarkerWidthTwips, kMarkerHeightTwips);
  label->setCaption(caption);
  label->show();
  label->raise();
}

void Form1::onChordPlayed(std::function<void(const play::PlayedChord&)> listener) {
  connect(&core_, &core::Core::chordPlayed, this, std::move(listener));
}

void Form1::showModeView(ProgramMode mode) {
  const ModeView view = viewOf(mode);
  const auto apply = [this](std::span<const ControlHandle> controls, auto change) {
    for (const ControlHandle control : controls) change(control(ui_));
  };
  apply(view.shown, [](QWidget* w) { w->show(); });
  apply(view.hidden, [](QWidget* w) { w->hide(); });
  apply(view.enabled, [](QWidget* w) { w->setEnabled(true); });
  apply(view.disabled, [](QWidget* w) { w->setEnabled(false); });
  // Hints of free play, and the splash over the free left side, go with it.
  if (mode != ProgramMode::FreePlay) {
    ui_.ChordHint->hide();
    ui_.Splashscreen->hide();
  }
  if (mode != ProgramMode::FreePlay && mode != ProgramMode::KeyboardPlay) {
    ui_.FirstStartHint->hide();
  }
  if (!view.caption.empty()) {
    setModeCaption(
        QString::fromLatin1(view.caption.data(), static_cast<qsizetype>(view.caption.size())));
  }
}

void Form1::setModeCaption(const QString& caption) {
  ui_.Infos->setCaption(caption);
  ui_.InfosCopy->setCaption(caption);
}

void Form1::setModeCaption(const QString& caption, double points) {
  setFontPoints(ui_.Infos, points);
  setFontPoints(ui_.InfosCopy, points);
  setModeCaption(caption);
}

QString Form1::modeCaption() const {
  return ui_.Infos->caption();
}

QString Form1::text(const char* key, const QString& fallback) const {
  return core_.state().namedTexts.value(QString::fromLatin1(key), fallback);
}

QString Form1::text(const char* key) const {
  return text(key, englishText(key));
}

void Form1::onLanguageLoaded(std::function<void()> listener) {
  languageListeners_.push_back(std::move(listener));
}

void Form1::languageLoaded() {
  for (const auto& listener : languageListeners_) listener();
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

int Form1::widthTwips() const {
  return designWidth_ * kTwipsPerPixel;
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

double Form1::scale() const {
  return placer_->scale().factor();
}

void Form1::placeDesign(QWidget* widget, int leftTwips, int topTwips, int widthTwips,
                        int heightTwips) {
  placer_->place(widget, QRect(leftTwips, topTwips, widthTwips, heightTwips));
}

QRect Form1::designTwips(QWidget* widget) const {
  return placer_->designTwips(widget);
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

void Form1::showNotice(const QString& message, NoticeTopic topic) {
  notices_.post(topic, message);
  showNotices();
  noticeTimer_.start(kNoticeMilliseconds);
}

void Form1::resolveNotice(NoticeTopic topic) {
  if (notices_.resolve(topic)) showNotices();
}

void Form1::showNotices() {
  Label* notice = ui_.StatusNotice;
  notice->setCaption(notices_.text());
  notice->setVisible(!notices_.empty());
  notice->raise();
  notice->update();
}

void Form1::beep() {
  QApplication::beep();
}

void Form1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window is the program's only one: it becomes active when it is first shown.
  if (!activated_) {
    activated_ = true;
    Form_Activate();
  }
}

void Form1::Form_Activate() {
  core_.midi().Midi_Out_Open(midi::kMidiMapper);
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
