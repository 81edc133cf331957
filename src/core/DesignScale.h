#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace zondrel::core {

// Fits a picture designed at one size into a window of any size: one factor for both directions,
// so that nothing is stretched, and the rest of the window shared out as even margins.
class DesignScale {
 public:
  DesignScale() = default;
  DesignScale(QSize design, QSize window);

  double factor() const { return factor_; }
  // Where the design's top-left corner lies in the window.
  QPointF offset() const { return offset_; }
  // The part of the window the design covers; the rest is margin.
  QRect area() const;
  // The window's pixels for a rectangle in twips of the design; inWindow adds the margins (for
  // the window's own children, not for controls inside controls).
  QRect fromTwips(const QRect& twips, bool inWindow) const;
  // A length in pixels of the design in window pixels.
  int pixels(double designPixels) const;
  // A window position in pixels of the design.
  QPointF toDesign(QPointF windowPoint) const;

 private:
  double factor_ = 1.0;
  QPointF offset_;
  QSize design_;
};

}  // namespace zondrel::core
