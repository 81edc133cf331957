#pragma once

#include <QHash>
#include <QObject>
#include <QRect>

#include "core/DesignScale.h"

class QWidget;

namespace zondrel::app {

// Keeps every placed control's rectangle in twips of the design and puts it, and its font, on
// the window at the window's scale. Code that moves or resizes a placed control itself is read
// as giving pixels of the design, which the placer then scales.
class DesignPlacer : public QObject {
  Q_OBJECT
 public:
  explicit DesignPlacer(QWidget* window);

  // Places a control at a rectangle in twips: a child of the window relative to the design's
  // top-left corner, a control inside another control relative to that control.
  void place(QWidget* w, const QRect& twips);
  // The control's rectangle in twips; a control that was never placed is taken as it stands, as
  // if the window were at its design size.
  QRect designTwips(QWidget* w);
  const core::DesignScale& scale() const { return scale_; }
  // Puts every placed control and its font on the window at the new scale; children of the
  // window that were never placed are taken as they stand first.
  void setScale(const core::DesignScale& scale);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Placement {
    QRect twips;
    QRect applied;
  };
  Placement& adopt(QWidget* w);
  void absorbForeignGeometry(QWidget* w, Placement& p);
  void apply(QWidget* w, Placement& p);

  QWidget* window_;
  core::DesignScale scale_;
  QHash<QWidget*, Placement> placements_;
  bool applying_ = false;
};

}  // namespace zondrel::app
