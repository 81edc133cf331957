/*
 * Keeps the window's design size, a width callers may change and a fixed height of 10170 twips,
 * and gives the placer a DesignScale computed from that size and the window's real size. The
 * window is resized before the first scale is set, and every change of width or window size ends
 * in rescale.
 */
#include "app/WindowFrame.h"

#include <QWidget>

#include "app/controls/ControlBase.h"
#include "app/controls/DesignPlacer.h"

namespace zondrel::app {

using core::DesignScale;

namespace {
constexpr int kWindowHeightTwips = 10170;
}  // namespace

WindowFrame::WindowFrame(QWidget& window, int widthTwips)
    : window_(window), placer_(new DesignPlacer(&window)), designWidth_(twipsToPixels(widthTwips)) {
  window_.resize(designSize());
  window_.setMinimumSize(designSize() / 2);
  placer_->setScale(DesignScale(designSize(), window_.size()));
}

int WindowFrame::widthTwips() const {
  return designWidth_ * kTwipsPerPixel;
}

void WindowFrame::setWidthTwips(int twips) {
  designWidth_ = twipsToPixels(twips);
  window_.setMinimumSize(designSize() / 2);
  // A maximized or full-screen window keeps its size; only the scale is recomputed below, because
  // the design width has changed.
  if (!window_.isMaximized() && !window_.isFullScreen()) {
    const DesignScale& s = placer_->scale();
    window_.resize(s.pixels(designWidth_), s.pixels(designSize().height()));
  }
  rescale();
}

int WindowFrame::leftTwips() const {
  // Divides the window's x by the factor to get design pixels: an x of 300 at factor 1.5 gives
  // 200.
  return qRound(window_.x() / placer_->scale().factor()) * kTwipsPerPixel;
}

void WindowFrame::setLeftTwips(int twips) {
  window_.move(placer_->scale().pixels(twipsToPixels(twips)), window_.y());
}

QSize WindowFrame::designSize() const {
  return QSize(designWidth_, twipsToPixels(kWindowHeightTwips));
}

double WindowFrame::scale() const {
  return placer_->scale().factor();
}

QRectF WindowFrame::designArea() const {
  const DesignScale& s = placer_->scale();
  return QRectF(s.offset(), QSizeF(designSize()) * s.factor());
}

void WindowFrame::rescale() {
  const DesignScale now(designSize(), window_.size());
  const DesignScale& was = placer_->scale();
  // When nothing changed, this skips resetting the placer and repainting.
  if (now.factor() == was.factor() && now.offset() == was.offset() && now.area() == was.area()) {
    return;
  }
  placer_->setScale(now);
  window_.update();
}

}  // namespace zondrel::app
