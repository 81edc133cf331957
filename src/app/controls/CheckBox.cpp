#include "app/controls/CheckBox.h"

#include <QPainter>

#include "app/Artwork.h"

namespace zondrel::app {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QCheckBox::clicked, this, &CheckBox::clickEvent);
}

void CheckBox::setValue(bool checked) {
  if (checked == isChecked()) return;
  setChecked(checked);
  emit clickEvent();
}

void CheckBox::setValueQuietly(bool checked) {
  setChecked(checked);
}

void CheckBox::setPictures(const QPixmap& checked, const QPixmap& unchecked) {
  checkedPicture_ = checked;
  uncheckedPicture_ = unchecked;
  update();
}

void CheckBox::setCaptionColour(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
}

bool CheckBox::hitButton(const QPoint& pos) const {
  return checkedPicture_.isNull() ? QCheckBox::hitButton(pos) : rect().contains(pos);
}

void CheckBox::paintEvent(QPaintEvent* event) {
  if (checkedPicture_.isNull()) {
    QCheckBox::paintEvent(event);
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  QRect target = rect();
  if (isDown()) target.translate(1, 1);
  drawSharp(p, target, isChecked() ? checkedPicture_ : uncheckedPicture_);
}

}  // namespace zondrel::app
