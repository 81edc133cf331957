#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace zondrel::app {

class DesignPlacer;

// The window's size in the design and the scale it is shown at: its width changes with the side
// panel and the editor's compact layout, its height never. The design is scaled to fit whatever
// size the window takes; see app/controls/DesignPlacer.h.
class WindowFrame {
 public:
  // Sizes the window to the design at widthTwips and places on it from then on.
  WindowFrame(QWidget& window, int widthTwips);

  DesignPlacer& placer() { return *placer_; }
  // The window's width and left edge in twips of the design, whatever its scale.
  int widthTwips() const;
  void setWidthTwips(int twips);
  int leftTwips() const;
  void setLeftTwips(int twips);
  // The window's size unscaled, in pixels, and the factor it is shown at now.
  QSize designSize() const;
  double scale() const;
  // The picture's area in the window at the scale now.
  QRectF designArea() const;
  // The window's size changed: the design is scaled to it.
  void rescale();

 private:
  QWidget& window_;
  DesignPlacer* placer_;
  int designWidth_ = 0;
};

}  // namespace zondrel::app
