#pragma once

#include <QListWidget>
#include <cstdint>

#include "app/controls/SimpleControls.h"

namespace zondrel::app {

// A list of text rows whose click behaviour (clickEvent) runs when the user clicks or moves to a
// row and whenever a handler selects a row.
class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  // Rows hold the text given; the list shows each through its shown text, if any.
  void addRow(const QString& text);
  void removeRow(int index);
  int rowCount() const { return count(); }
  QString row(int index) const;
  void setRow(int index, const QString& text);
  void setShownText(ShownText shown);

  // The selected row, -1 for none.
  int listIndex() const;
  // Selects a row (-1 clears the selection) and raises clickEvent.
  void setListIndex(int index);
  bool isRowSelected(int index) const;
  // Selects a row (-1: none) without raising clickEvent.
  void setListIndexQuietly(int index);

  void setColours(const QColor& text, const QColor& background);
  // The background as a 24-bit &H00BBGGRR colour.
  std::uint32_t backColor() const { return backColor_; }
  void setBackColor(std::uint32_t bgr);

 signals:
  void clickEvent();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::uint32_t backColor_ = 0xFFFFFF;
  ShownText shown_;
};

// A list of the files of one folder that match a pattern, without regard to case
// ("NOTES*.*" lists Notes_G-C-F.txt). Several patterns are separated by ";".
class FileListBox : public ListBox {
  Q_OBJECT
 public:
  explicit FileListBox(QWidget* parent = nullptr);

  const QString& path() const { return path_; }
  void setPath(const QString& path);
  const QString& pattern() const { return pattern_; }
  void setPattern(const QString& pattern);
  void refresh();
  // The name (no folder) of the selected file, empty when none is selected.
  QString fileName() const;

 private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
};

}  // namespace zondrel::app
