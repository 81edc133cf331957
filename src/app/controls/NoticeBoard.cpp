/*
 * Notices keeps at most kCapacity messages, newest first. A new message drops any older one with
 * the same text and, except for General, any with the same topic. NoticeLabel draws its caption,
 * one message per line, as stacked cards. Only the first line is written, with a "+n" count of the
 * rest. A left click emits dismissClicked for the owner to act on.
 */
#include "app/controls/NoticeBoard.h"

#include <QMouseEvent>
#include <QPainter>

namespace zondrel::app {

using core::NoticeTopic;

void Notices::post(NoticeTopic topic, const QString& text) {
  items_.removeIf([&](const Item& i) {
    // General messages replace one another only when their texts are equal.
    return i.text == text || (topic != NoticeTopic::General && i.topic == topic);
  });
  items_.prepend({topic, text});
  while (items_.size() > kCapacity) items_.removeLast();
}

bool Notices::resolve(NoticeTopic topic) {
  // removeIf returns the number removed, so false means nothing about that topic was shown.
  return items_.removeIf([&](const Item& i) { return i.topic == topic; }) > 0;
}

void Notices::dismissNewest() {
  if (!items_.isEmpty()) items_.removeFirst();
}

QString Notices::text() const {
  QStringList lines;
  for (const Item& i : items_) lines.append(i.text);
  return lines.join(u'\n');
}

NoticeLabel::NoticeLabel(QWidget* parent) : Label(parent) {
  // Label makes itself transparent to the mouse; this label needs clicks.
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setCursor(Qt::PointingHandCursor);
}

void NoticeLabel::paintEvent(QPaintEvent*) {
  const QStringList lines = caption().split(u'\n', Qt::SkipEmptyParts);
  // An empty caption paints nothing, not even an empty card.
  if (lines.isEmpty()) return;
  const int behind = static_cast<int>(lines.size()) - 1;
  // 5 × (3 − 1) = 10 pixels are kept free at the top and right for up to two cards behind the
  // front one. The extra −1 keeps the pen's right and bottom edges inside.
  const int room = kCardOffset * (Notices::kCapacity - 1);
  const QRect front = rect().adjusted(0, room, -room - 1, -1);
  const QColor text = palette().color(QPalette::WindowText);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Cards are drawn back to front, each 5 px further right and up, so the newest card (k = 0)
  // covers the rest.
  for (int k = behind; k >= 0; --k) {
    const QRect card = front.translated(k * kCardOffset, -k * kCardOffset);
    p.setPen(QPen(k == 0 ? text : text.darker(170), 1));
    p.setBrush(k == 0 ? QColor(24, 16, 8, 235) : QColor(48, 34, 18, 235));
    p.drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
  }
  const QRect inner = front.adjusted(6, 3, -6, -3);
  p.setPen(text);
  p.setFont(font());
  p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, lines.front());
  if (behind > 0) {
    QFont small = font();
    small.setBold(false);
    // A font sized in points reports pixelSize() −1, so the count is then drawn at 8 px.
    small.setPixelSize(qMax(8, font().pixelSize() - 2));
    p.setFont(small);
    p.setPen(text.darker(140));
    p.drawText(inner, Qt::AlignRight | Qt::AlignBottom, QStringLiteral("+%1").arg(behind));
  }
}

void NoticeLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit dismissClicked();
  // The press is accepted so that it does not reach the parent widget.
  event->accept();
}

}  // namespace zondrel::app
