#include "app/Panels.h"

#include "app/Window.h"
#include "app/WindowFrame.h"
#include "app/controls/CheckBox.h"
#include "app/controls/CommandButton.h"
#include "app/controls/ControlBase.h"
#include "app/controls/ListBox.h"
#include "app/controls/SimpleControls.h"
#include "core/AppState.h"
#include "core/Settings.h"

namespace zondrel::app {

namespace settings_keys = core::settings_keys;

namespace {
constexpr int kPanelShiftTwips = 2000;
constexpr int kCompactShrinkPixels = 70;
constexpr int kCompactShiftPixels = 30;
constexpr int kListWidthPixels = 193;
constexpr int kTestAccordsLeftPixels = 856;
constexpr int kExpandLeftPixels = 964;
constexpr double kCompactFontPoints = 10;
constexpr double kNormalFontPoints = 18;
}  // namespace

PanelPresenter::PanelPresenter(core::AppState& state, Window& window, WindowFrame& frame,
                               PanelWidgets widgets, PanelLinks links, QObject* parent)
    : QObject(parent),
      state_(state),
      window_(window),
      frame_(frame),
      w_(widgets),
      links_(std::move(links)) {
  connect(w_.showNotes, &CheckBox::clickEvent, this, &PanelPresenter::showNotesClicked);
  connect(w_.showHelp, &CheckBox::clickEvent, this, &PanelPresenter::showHelpClicked);
  connect(w_.showNumbers, &CheckBox::clickEvent, this, &PanelPresenter::showNumbersClicked);
  connect(w_.expand, &QAbstractButton::clicked, this, &PanelPresenter::expandClicked);
  connect(w_.shrink, &QAbstractButton::clicked, this, &PanelPresenter::shrinkClicked);
}

// Places in pixels of the design, whatever the window's scale.
QRect PanelPresenter::designPixels(QWidget* w) const {
  const QRect t = window_.designTwips(w);
  return QRect(t.x() / kTwipsPerPixel, t.y() / kTwipsPerPixel, t.width() / kTwipsPerPixel,
               t.height() / kTwipsPerPixel);
}
void PanelPresenter::setWidthPixels(QWidget* w, int width) {
  const QRect t = window_.designTwips(w);
  window_.placeDesign(w, t.x(), t.y(), width * kTwipsPerPixel, t.height());
}
void PanelPresenter::setLeftPixels(QWidget* w, int left) {
  const QRect t = window_.designTwips(w);
  window_.placeDesign(w, left * kTwipsPerPixel, t.y(), t.width(), t.height());
}

void PanelPresenter::closePanel() {
  state_.sidePanelOpen = false;
  w_.expand->setPicture(w_.expandPictures->downPicture());
  frame_.setWidthTwips(kClosedPanelWidthTwips);
  frame_.setLeftTwips(frame_.leftTwips() + kPanelShiftTwips);
  w_.shrink->setEnabled(true);
  links_.showMidiInputs(false);
}

void PanelPresenter::openPanel() {
  state_.sidePanelOpen = true;
  w_.expand->setPicture(w_.expandPictures->picture());
  frame_.setWidthTwips(kOpenPanelWidthTwips);
  frame_.setLeftTwips(frame_.leftTwips() - kPanelShiftTwips);
  w_.shrink->setEnabled(false);
  links_.showMidiInputs(true);
}

void PanelPresenter::compactEditorLayout() {
  state_.compactLayout = true;
  w_.shrink->setCaption(QStringLiteral(">"));
  frame_.setWidthTwips(kCompactWidthTwips);
  setFontPoints(w_.steps, kCompactFontPoints);
  setWidthPixels(w_.steps, designPixels(w_.steps).width() - kCompactShrinkPixels);
  setWidthPixels(w_.pendingStep, designPixels(w_.pendingStep).width() - kCompactShrinkPixels);
  setFontPoints(w_.pendingStep, kCompactFontPoints);
  setLeftPixels(w_.chordTest, designPixels(w_.chordTest).x() - kCompactShiftPixels);
  // The panel button moves in with the list's right edge, so it stays inside the narrower window.
  setLeftPixels(w_.expand, kExpandLeftPixels - kCompactShrinkPixels);
}

void PanelPresenter::restoreEditorLayout() {
  state_.compactLayout = false;
  w_.shrink->setCaption(QStringLiteral("<"));
  frame_.setWidthTwips(kClosedPanelWidthTwips);
  setFontPoints(w_.steps, kNormalFontPoints);
  setWidthPixels(w_.steps, kListWidthPixels);
  setWidthPixels(w_.pendingStep, kListWidthPixels);
  setFontPoints(w_.pendingStep, kNormalFontPoints);
  setLeftPixels(w_.chordTest, kTestAccordsLeftPixels);
  setLeftPixels(w_.expand, kExpandLeftPixels);
}

void PanelPresenter::restoreEditorLayoutIfCompact() {
  if (frame_.widthTwips() != kClosedPanelWidthTwips) restoreEditorLayout();
}

void PanelPresenter::expandClicked() {
  if (state_.sidePanelOpen) {
    closePanel();
  } else {
    openPanel();
  }
}

void PanelPresenter::shrinkClicked() {
  if (state_.compactLayout) {
    restoreEditorLayout();
  } else {
    compactEditorLayout();
  }
}

void PanelPresenter::showNotesClicked() {
  w_.notes->setVisible(w_.showNotes->value());
}

void PanelPresenter::showHelpClicked() {
  const bool show = w_.showHelp->value();
  w_.help1->setVisible(show);
  w_.help2->setVisible(show);
  const QString value = show ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  links_.storeSetting(settings_keys::kHelpEdit, value);
  state_.helpEditSetting = value;
}

void PanelPresenter::showNumbersClicked() {
  w_.numbers->setVisible(w_.showNumbers->value());
}

}  // namespace zondrel::app
