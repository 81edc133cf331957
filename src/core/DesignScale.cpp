#include "core/DesignScale.h"

#include <algorithm>
#include <cmath>

namespace zondrel::core {

namespace {
constexpr double kTwipsPerPixel = 15.0;

int rounded(double v) {
  return static_cast<int>(std::lround(v));
}
}  // namespace

DesignScale::DesignScale(QSize design, QSize window) : design_(design) {
  if (design.isEmpty() || window.isEmpty()) return;
  factor_ =
      std::min(double(window.width()) / design.width(), double(window.height()) / design.height());
  offset_ = QPointF((window.width() - design.width() * factor_) / 2,
                    (window.height() - design.height() * factor_) / 2);
}

QRect DesignScale::fromTwips(const QRect& twips, bool inWindow) const {
  const QPointF origin = inWindow ? offset_ : QPointF();
  // The size is scaled on its own, not as the difference of two rounded edges, so that equal
  // controls stay equal.
  return QRect(rounded(origin.x() + twips.x() / kTwipsPerPixel * factor_),
               rounded(origin.y() + twips.y() / kTwipsPerPixel * factor_),
               pixels(twips.width() / kTwipsPerPixel), pixels(twips.height() / kTwipsPerPixel));
}

QRect DesignScale::area() const {
  if (design_.isEmpty()) return QRect(0, 0, 1 << 20, 1 << 20);
  return QRect(rounded(offset_.x()), rounded(offset_.y()), pixels(design_.width()),
               pixels(design_.height()));
}

int DesignScale::pixels(double designPixels) const {
  return rounded(designPixels * factor_);
}

QPointF DesignScale::toDesign(QPointF windowPoint) const {
  return (windowPoint - offset_) / factor_;
}

}  // namespace zondrel::core
