#include "app/ModePresenter.h"

#include "app/ModeViews.h"
#include "app/controls/ControlBase.h"

namespace zondrel::app {

void ModePresenter::showModeView(core::ProgramMode mode) {
  using core::ProgramMode;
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
    setCaption(
        QString::fromLatin1(view.caption.data(), static_cast<qsizetype>(view.caption.size())));
  }
}

void ModePresenter::setCaption(const QString& caption) {
  ui_.Infos->setCaption(caption);
  ui_.InfosCopy->setCaption(caption);
}

void ModePresenter::setCaption(const QString& caption, double points) {
  setFontPoints(ui_.Infos, points);
  setFontPoints(ui_.InfosCopy, points);
  setCaption(caption);
}

void ModePresenter::showCaption() {
  ui_.Infos->show();
  ui_.InfosCopy->show();
}

}  // namespace zondrel::app
