#pragma once

#include <QPainter>
#include <cstdint>

#include "app/Window.h"
#include "app/controls/ControlBase.h"
#include "app/controls/SimpleControls.h"

namespace zondrel::app::board {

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
  std::uint32_t bgr_ = Window::kMarkerYellow;
};

}  // namespace zondrel::app::board
