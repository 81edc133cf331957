#pragma once

#include <QHash>
#include <QObject>
#include <QRect>

#include "core/DesignScale.h"

class QWidget;

// The window is designed at a fixed size, 1011 x 678 pixels with the side panel closed, and
// every control has its place there in twips (15 to the pixel) and its font in points. The window
// may take any size: the whole design is scaled by one factor to fit it, the rest of the window
// left as margins, and each control's place and font are applied again times that factor.
//
// Controls of the control table and the button grid are placed when they are built. A control
// made in code is placed with placeDesign(widget, leftTwips, topTwips, widthTwips, heightTwips)
// (relative to its parent control when it is inside one), and its font is set with
// setFontPoints(widget, points); designTwips(widget) tells where a control is in the design. A
// control moved or resized with QWidget's own calls is taken to be given in pixels of the design,
// so absolute positions stay right at any scale; positions worked out from a control's current
// x(), y(), width() or height() are pixels of the window and must go through designTwips instead.
// Children of the window never placed are taken at the next rescale as they stand then.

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
