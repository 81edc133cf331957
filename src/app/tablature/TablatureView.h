#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/tablature/TablaturePainter.h"
#include "records/Tablature.h"

namespace zondrel::core {
class Core;
}

namespace zondrel::app {
class CommandButton;
class ListBox;
class TextBox;
class Window;
struct Controls;
struct Presenters;
}  // namespace zondrel::app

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

// The controls of the main window the tablature works with: its button and the two step lists
// a click on a column selects in; and the name and comment the editor has for the record.
struct TablatureWidgets {
  CommandButton* open = nullptr;
  ListBox* editorSteps = nullptr;
  ListBox* recordSteps = nullptr;
  std::function<QString()> recordName;
  std::function<QString()> comment;
};

// A window of its own with the tablature of the core's step list: notation and style to
// choose, print and export. It follows the step list and the player while it is shown.
class TablatureWindow : public QWidget {
  Q_OBJECT
 public:
  TablatureWindow(core::Core& core, Window& window, const TablatureWidgets& widgets,
                  QWidget& parent);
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
  core::Core& core_;
  Window& window_;
  TablatureWidgets widgets_;
  TablatureCanvas* canvas_;
  std::shared_ptr<Parts> parts_;
};

// The button that opens the tablature window, with its caption in the current language, and
// the window, built the first time it is opened.
class TablaturePresenter : public QObject {
 public:
  TablaturePresenter(core::Core& core, Window& window, TablatureWidgets widgets,
                     QWidget& windowWidget);
  // The tablature window, created on first use, shown and raised.
  TablatureWindow* open();

 private:
  core::Core& core_;
  Window& window_;
  TablatureWidgets widgets_;
  QWidget& windowWidget_;
  TablatureWindow* tablature_ = nullptr;
};

// The presenter over the window's controls, a child of the window.
TablaturePresenter* buildTablature(core::Core& core, Window& window, const Controls& ui,
                                   Presenters& presenters, QWidget& windowWidget);

}  // namespace zondrel::app::tablature
