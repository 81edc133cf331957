#include "app/controls/SimpleControls.h"

#include <QMouseEvent>

#include "app/controls/ControlBase.h"

namespace zondrel::app {

Label::Label(QWidget* parent) : QLabel(parent) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAutoFillBackground(false);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Label::setBorder(bool single) {
  setFrameStyle(single ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
}

void Label::setTextColour(const QColor& colour) {
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, colour);
  setPalette(pal);
}

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {
  setBackColor(0xFFFFFF);
}

void TextBox::setBackColor(std::uint32_t bgr) {
  backColor_ = bgr;
  QPalette pal = palette();
  pal.setColor(QPalette::Base, colourFromBgr(bgr));
  setPalette(pal);
}

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setScaledContents(true);
  setCursor(Qt::PointingHandCursor);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clickEvent();
  QLabel::mousePressEvent(event);
}

}  // namespace zondrel::app
