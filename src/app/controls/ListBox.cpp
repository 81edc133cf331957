/*
 * Each row keeps the program's own text under Qt::UserRole and displays it through the optional
 * shown-text function, so row() returns the untranslated text and setShownText can translate every
 * row again. clickEvent fires on a left click on a row, on a key that moves the current row, and
 * on setListIndex; setListIndexQuietly changes the selection without it. FileListBox builds its
 * rows from the files of path_ that match any of the ';'-separated wildcards in pattern_, ignoring
 * case. It reads the folder again on every setPath and setPattern.
 */
#include "app/controls/ListBox.h"

#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>

#include "app/controls/ControlBase.h"

namespace zondrel::app {

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFocusPolicy(Qt::ClickFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setUniformItemSizes(true);
  // Narrow lists clip their rows as a fixed-width column would, rather than eliding them.
  setTextElideMode(Qt::ElideNone);
}

void ListBox::addRow(const QString& text) {
  // Filled before it joins the list, so that the view hears of it once.
  auto* it = new QListWidgetItem(shown_ ? shown_(text) : text);
  it->setData(Qt::UserRole, text);
  addItem(it);
}

void ListBox::removeRow(int index) {
  // An index outside 0..count()-1 does nothing; takeItem hands the item over, so it is deleted
  // here.
  if (index >= 0 && index < count()) delete takeItem(index);
}

QString ListBox::row(int index) const {
  const QListWidgetItem* it = item(index);
  if (!it) return {};
  // Items added through QListWidget's own calls carry no UserRole data; their displayed text is
  // returned instead.
  const QVariant held = it->data(Qt::UserRole);
  return held.isValid() ? held.toString() : it->text();
}

void ListBox::setRow(int index, const QString& text) {
  QListWidgetItem* it = item(index);
  if (!it) return;
  it->setData(Qt::UserRole, text);
  // The raw text is stored first, so a later setShownText translates from it and not from a
  // translation.
  it->setText(shown_ ? shown_(text) : text);
}

void ListBox::setShownText(ShownText shown) {
  shown_ = std::move(shown);
  // row(i) gives the stored text, so changing languages twice never translates an already
  // translated row.
  for (int i = 0; i < count(); ++i) setRow(i, row(i));
}

int ListBox::listIndex() const {
  const QListWidgetItem* it = currentItem();
  // A current item that is not selected, for example after clearSelection, counts as no selection.
  return (it && it->isSelected()) ? QListWidget::row(it) : -1;
}

void ListBox::setListIndex(int index) {
  setListIndexQuietly(index);
  // The signal is raised even when the index is unchanged or out of range.
  emit clickEvent();
}

void ListBox::setListIndexQuietly(int index) {
  if (index < 0 || index >= count()) {
    clearSelection();
    // Resetting the current row as well makes currentItem() null, so listIndex() returns -1.
    setCurrentRow(-1);
  } else {
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(index));
  }
}

bool ListBox::isRowSelected(int index) const {
  const QListWidgetItem* it = item(index);
  return it && it->isSelected();
}

void ListBox::setColours(const QColor& text, const QColor& background) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, background);
  pal.setColor(QPalette::Text, text);
  // The selected row is drawn in inverted colours: text colour behind it, background colour for
  // its letters.
  pal.setColor(QPalette::Highlight, text);
  pal.setColor(QPalette::HighlightedText, background);
  setPalette(pal);
}

void ListBox::setBackColor(std::uint32_t bgr) {
  backColor_ = bgr;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, colourFromBgr(bgr));
  setPalette(pal);
}

void ListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  // The base class updates the selection first, so handlers see the clicked row. A click on empty
  // space below the rows raises nothing.
  if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint())) emit clickEvent();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
  const int before = currentRow();
  QListWidget::keyPressEvent(event);
  // Keys that leave the current row where it is, such as Down on the last row, raise no
  // clickEvent.
  if (currentRow() != before) emit clickEvent();
}

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {}

void FileListBox::setPath(const QString& path) {
  path_ = path;
  refresh();
}

void FileListBox::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

void FileListBox::refresh() {
  clear();
  // With no folder the list stays empty.
  if (path_.isEmpty()) return;
  QStringList filters;
  // Empty parts such as ";;" are dropped. An empty pattern gives no filters, so no file is listed.
  for (const QString& p : pattern_.split(u';', Qt::SkipEmptyParts)) {
    // "*.*" means every file, with or without a dot in its name.
    filters << (p.trimmed() == QStringLiteral("*.*") ? QStringLiteral("*") : p.trimmed());
  }
  // QDir name filters follow the file system's case rule; match without regard to case here.
  QDir all(path_, QString(), QDir::Name | QDir::IgnoreCase, QDir::Files);
  QList<QRegularExpression> patterns;
  for (const QString& f : filters) {
    // Each wildcard must match the whole name. For example, "NOTES*.*" becomes a case-insensitive
    // pattern that matches "Notes_G-C-F.txt".
    patterns << QRegularExpression(QRegularExpression::wildcardToRegularExpression(f),
                                   QRegularExpression::CaseInsensitiveOption);
  }
  for (const QString& name : all.entryList()) {
    for (const QRegularExpression& re : patterns) {
      if (re.match(name).hasMatch()) {
        addRow(name);
        // A file that matches several patterns is added only once.
        break;
      }
    }
  }
}

QString FileListBox::fileName() const {
  const int i = listIndex();
  return i < 0 ? QString() : row(i);
}

}  // namespace zondrel::app
