#include "app/controls/CommandButton.h"

#include <QPainter>
#include <QPainterPath>

#include "app/Artwork.h"
#include "app/controls/ControlBase.h"

namespace zondrel::app {

CommandButton::CommandButton(QWidget* parent) : QAbstractButton(parent) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::PointingHandCursor);
}

void CommandButton::setCaption(const QString& caption) {
  caption_ = caption;
  setText(shown_ ? shown_(caption) : caption);
  update();
}

void CommandButton::setShownText(ShownText shown) {
  shown_ = std::move(shown);
  setCaption(caption_);
}

void CommandButton::setPicture(const QPixmap& p) {
  picture_ = p;
  update();
}
void CommandButton::setDownPicture(const QPixmap& p) {
  downPicture_ = p;
  update();
}
void CommandButton::setDisabledPicture(const QPixmap& p) {
  disabledPicture_ = p;
  update();
}
void CommandButton::setBackColor(std::uint32_t bgr) {
  backColor_ = bgr;
  update();
}

void CommandButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);

  if (!picture_.isNull()) {
    const QPixmap* shown = &picture_;
    if (!isEnabled() && !disabledPicture_.isNull()) {
      shown = &disabledPicture_;
    } else if (isDown() && !downPicture_.isNull()) {
      shown = &downPicture_;
    }
    QRect target = rect();
    if (isDown() && shown == &picture_) target.translate(1, 1);
    drawSharp(p, target, *shown);
    if (!isEnabled() && disabledPicture_.isNull()) p.fillRect(rect(), QColor(60, 60, 60, 110));
    return;
  }

  // Text on a coloured face, drawn as a slightly domed key.
  const QColor face = colourFromBgr(backColor_);
  QPainterPath shape;
  shape.addRoundedRect(r, 5, 5);
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0.0, isDown() ? face.darker(115) : face.lighter(125));
  g.setColorAt(0.55, isDown() ? face.darker(105) : face);
  g.setColorAt(1.0, face.darker(isDown() ? 100 : 125));
  p.fillPath(shape, g);
  p.setPen(QPen(QColor(20, 16, 12, 200), 1.0));
  p.drawPath(shape);

  p.setFont(font());
  p.setPen(isEnabled() ? QColor(18, 18, 18) : QColor(110, 110, 110));
  p.drawText(rect().translated(isDown() ? 1 : 0, isDown() ? 1 : 0), Qt::AlignCenter, text());
}

}  // namespace zondrel::app
