#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/tablature/TablaturePainter.h"
#include "records/Tablature.h"

namespace zondrel::app {
class Form1;
}

namespace zondrel::app::tablature {

// The rules this part of the window shows, by their own names.
using namespace zondrel::records;

// Draws a tablature layout; a click on a column reports its step.
class TablatureCanvas : public QWidget {
 public:
  explicit TablatureCanvas(QWidget* parent = nullptr);
  void setTablature(TablatureLayout layout, const TabTexts& texts);
  void setHighlight(int column);
  int highlight() const { return highlight_; }
  const TablatureLayout& tab() const { return layout_; }
  // Points to pixels on this screen.
  double scale() const;
  // The area of a column in the widget's pixels.
  QRect columnRect(int column) const;
  std::function<void(int step)> onStepClicked;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TablatureLayout layout_;
  TabTexts texts_;
  int highlight_ = -1;
};

// A window of its own with the tablature of the window's step list: notation and style to
// choose, print and export. It follows the step list and the player while it is shown.
class TablatureWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TablatureWindow(app::Form1& form);
  TablatureCanvas& canvas() { return *canvas_; }
  // Takes up changes of the step list and the player's position.
  void poll();
  void setStyle(TabStyle style);
  void setNoteNames(bool noteNames);
  TabDocument document() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Parts;
  void rebuild();
  void retranslate();
  void exportTo(const QString& suffix);
  void print();
  int playingColumn() const;
  app::Form1& form_;
  TablatureCanvas* canvas_;
  std::shared_ptr<Parts> parts_;
};

// The button that opens the tablature window, and its caption in the current language.
void WireTablature(app::Form1& form);
// The tablature window, created on first use, shown and raised.
TablatureWindow* OpenTablature(app::Form1& form);

}  // namespace zondrel::app::tablature
