#include "app/controls/DesignPlacer.h"

#include <QEvent>
#include <QWidget>

#include "app/controls/ControlBase.h"

namespace zondrel::app {

using core::DesignScale;

namespace {
QRect pixelsToTwips(const QRect& r) {
  return QRect(r.x() * kTwipsPerPixel, r.y() * kTwipsPerPixel, r.width() * kTwipsPerPixel,
               r.height() * kTwipsPerPixel);
}
}  // namespace

DesignPlacer::DesignPlacer(QWidget* window) : QObject(window), window_(window) {
  setDesignScale(window_, 1.0);
}

DesignPlacer::Placement& DesignPlacer::adopt(QWidget* w) {
  auto found = placements_.find(w);
  if (found != placements_.end()) return *found;
  w->installEventFilter(this);
  connect(w, &QObject::destroyed, this, [this, w] { placements_.remove(w); });
  // A font given in points at the design size keeps them; any other is taken as it stands.
  if (!hasFontPoints(w)) {
    const QFont f = w->font();
    const double points = f.pixelSize() > 0 ? f.pixelSize() * 72.0 / 96.0 : f.pointSizeF();
    rememberFontPoints(w, points / designScaleOf(w));
  }
  Placement p;
  p.applied = w->geometry();
  p.twips = pixelsToTwips(w->geometry());
  return *placements_.insert(w, p);
}

void DesignPlacer::place(QWidget* w, const QRect& twips) {
  Placement& p = adopt(w);
  p.twips = twips;
  apply(w, p);
}

QRect DesignPlacer::designTwips(QWidget* w) {
  Placement& p = adopt(w);
  absorbForeignGeometry(w, p);
  return p.twips;
}

void DesignPlacer::setScale(const DesignScale& scale) {
  scale_ = scale;
  setDesignScale(window_, scale.factor());
  for (QObject* child : window_->children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isWindow() && !placements_.contains(w)) adopt(w);
  }
  for (auto it = placements_.begin(); it != placements_.end(); ++it) {
    absorbForeignGeometry(it.key(), *it);
    apply(it.key(), *it);
    setFontPoints(it.key(), fontPoints(it.key()));
  }
}

void DesignPlacer::absorbForeignGeometry(QWidget* w, Placement& p) {
  if (w->geometry() == p.applied) return;
  // Moved or resized by code that thinks in pixels of the design: only what it changed counts.
  const QRect now = w->geometry();
  if (now.topLeft() != p.applied.topLeft()) {
    p.twips.moveTopLeft(QPoint(now.x() * kTwipsPerPixel, now.y() * kTwipsPerPixel));
  }
  if (now.size() != p.applied.size()) {
    p.twips.setSize(QSize(now.width() * kTwipsPerPixel, now.height() * kTwipsPerPixel));
  }
  apply(w, p);
}

void DesignPlacer::apply(QWidget* w, Placement& p) {
  const bool inWindow = w->parentWidget() == window_;
  p.applied = scale_.fromTwips(p.twips, inWindow);
  if (w->geometry() != p.applied) {
    applying_ = true;
    w->setGeometry(p.applied);
    applying_ = false;
    p.applied = w->geometry();
  }
  // Controls beyond the design's edge (the side panel's, while it is closed) stay out of the
  // margins.
  if (!inWindow) return;
  const QRect area = scale_.area();
  if (area.contains(p.applied)) {
    if (!w->mask().isEmpty()) w->clearMask();
  } else {
    const QRect visible = area.intersected(p.applied).translated(-p.applied.topLeft());
    // An empty mask would show the whole control: one pixel outside it shows none.
    w->setMask(visible.isEmpty() ? QRect(-1, -1, 1, 1) : visible);
  }
}

bool DesignPlacer::eventFilter(QObject* watched, QEvent* event) {
  if (!applying_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    auto* w = static_cast<QWidget*>(watched);
    auto found = placements_.find(w);
    if (found != placements_.end()) absorbForeignGeometry(w, *found);
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zondrel::app
