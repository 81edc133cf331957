/*
 * Paints the program's small pictures: language flags, a metal medallion, the splash card and the
 * program icon. Each painter draws from the origin into a size its caller gives; paintIcon scales
 * a drawing on a 64-unit grid to its side. Wood, lacquer, fitted text and gilding come from shared
 * painting helpers.
 */
#include "app/artwork/Emblems.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRegion>
#include <algorithm>
#include <array>

#include "app/artwork/Painting.h"

namespace zondrel::app::artwork {
namespace {

// Fixed seed so the wood looks the same on every run.
constexpr quint32 kSplashWoodSeed = 0x2b17c0de;

// Weights are normalised, so 1, 2, 1 (total 4) gives shares of 0.25, 0.5 and 0.25. start
// accumulates the shares, so each band begins where the previous one ended, top to bottom when
// horizontal.
void bands(QPainter& p, const QRectF& r, const std::array<QColor, 3>& colours,
           const std::array<qreal, 3>& weights, bool horizontal) {
  const qreal total = weights[0] + weights[1] + weights[2];
  qreal start = 0;
  for (int i = 0; i < 3; ++i) {
    const qreal share = weights[i] / total;
    const QRectF band =
        horizontal ? QRectF(r.left(), r.top() + start * r.height(), r.width(), share * r.height())
                   : QRectF(r.left() + start * r.width(), r.top(), share * r.width(), r.height());
    p.fillRect(band, colours[i]);
    start += share;
  }
}

void unionFlag(QPainter& p, const QRectF& r) {
  const QColor blue(1, 33, 105);
  const QColor red(200, 16, 46);
  const qreal unitLength = r.height() / 30;
  p.fillRect(r, blue);
  const QPointF c = r.center();
  p.save();
  p.setClipRect(r);
  const std::array<QPointF, 4> corners{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
  p.setPen(QPen(Qt::white, 6 * unitLength, Qt::SolidLine, Qt::FlatCap));
  // Each diagonal is stretched 10% past its corner so that the flat cap leaves no bare notch
  // there; the clip trims the excess.
  for (QPointF corner : corners) p.drawLine(c, corner + (corner - c) * 0.1);
  // The thin red diagonals are offset to one side, turning around the centre.
  p.setPen(QPen(red, 2 * unitLength, Qt::SolidLine, Qt::FlatCap));
  // (d.y, −d.x) turns each diagonal's direction a quarter turn the same way, so each red stripe
  // shifts one unit to its side. Each stripe is clipped to its own quarter, from the centre to its
  // corner, so it cannot cross into the next one.
  for (QPointF corner : corners) {
    const QPointF d = unit(corner - c);
    const QPointF offset = QPointF(d.y(), -d.x()) * unitLength;
    p.save();
    p.setClipRect(QRectF(c, corner).normalized(), Qt::IntersectClip);
    p.drawLine(c + offset, corner + offset + (corner - c) * 0.1);
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The white cross is 10 units wide and the red cross, 6 units wide, goes over it, leaving 2
  // units of white on each side. Both cover the diagonals where they meet at the centre.
  p.drawRect(QRectF(c.x() - 5 * unitLength, r.top(), 10 * unitLength, r.height()));
  p.drawRect(QRectF(r.left(), c.y() - 5 * unitLength, r.width(), 10 * unitLength));
  p.setBrush(red);
  p.drawRect(QRectF(c.x() - 3 * unitLength, r.top(), 6 * unitLength, r.height()));
  p.drawRect(QRectF(r.left(), c.y() - 3 * unitLength, r.width(), 6 * unitLength));
  p.restore();
}

}  // namespace

// Antialiasing is on only for the flag with diagonals; the striped flags have axis-aligned edges.
// The default branch draws unionFlag for FlagEnglish and for any other Art value.
void paintFlag(QPainter& p, QSizeF size, Art art) {
  const QRectF r(QPointF(0, 0), size);
  p.save();
  p.setRenderHint(QPainter::Antialiasing, art == Art::FlagEnglish);
  switch (art) {
    case Art::FlagGerman:
      bands(p, r, {QColor(0, 0, 0), QColor(221, 0, 0), QColor(255, 206, 0)}, {1, 1, 1}, true);
      break;
    case Art::FlagSpanish:
      bands(p, r, {QColor(170, 21, 27), QColor(241, 191, 0), QColor(170, 21, 27)}, {1, 2, 1}, true);
      break;
    case Art::FlagFrench:
      bands(p, r, {QColor(0, 85, 164), QColor(255, 255, 255), QColor(239, 65, 53)}, {1, 1, 1},
            false);
      break;
    default:
      unionFlag(p, r);
      break;
  }
  p.setRenderHint(QPainter::Antialiasing, true);
  QLinearGradient sheen(r.topLeft(), r.bottomLeft());
  sheen.setColorAt(0.0, QColor(255, 255, 255, 50));
  sheen.setColorAt(0.5, QColor(255, 255, 255, 0));
  sheen.setColorAt(1.0, QColor(0, 0, 0, 40));
  p.fillRect(r, sheen);
  p.setPen(QPen(QColor(0, 0, 0, 120), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
  p.restore();
}

// The radius is half the smaller side less 0.8, so the outline fits. A 24 by 24 size gives r 11.2,
// a ring at 9.2, the sign's circle at 6.6 and its arc at 3.0.
void paintMedallion(QPainter& p, QSizeF size) {
  const QPointF c(size.width() / 2, size.height() / 2);
  const qreal r = std::min(size.width(), size.height()) / 2 - 0.8;
  p.save();
  QRadialGradient metal(c - QPointF(r * 0.4, r * 0.4), r * 1.6);
  metal.setColorAt(0.0, QColor(255, 255, 250));
  metal.setColorAt(0.5, QColor(196, 196, 190));
  metal.setColorAt(1.0, QColor(110, 110, 106));
  p.setPen(QPen(QColor(70, 70, 66), 1));
  p.setBrush(metal);
  p.drawEllipse(c, r, r);
  p.setPen(QPen(QColor(255, 255, 255, 150), 0.8));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(c, r - 2, r - 2);
  // The sign, pressed into the metal: a lit edge below the dark stroke.
  for (int pass = 0; pass < 2; ++pass) {
    const QPointF o = pass == 0 ? QPointF(0.5, 0.8) : QPointF(0, 0);
    const QColor colour = pass == 0 ? QColor(255, 255, 255, 180) : QColor(50, 46, 40);
    p.setPen(roundPen(colour, 1.3));
    p.drawEllipse(c + o, r - 4.6, r - 4.6);
    const qreal inner = r - 8.2;
    p.setPen(roundPen(colour, 1.6));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // Starting at 45 with a span of 270 ends at 315, which leaves the quarter facing right open.
    p.drawArc(QRectF(c.x() + o.x() - inner, c.y() + o.y() - inner, 2 * inner, 2 * inner), 45 * 16,
              270 * 16);
  }
  p.restore();
}

namespace {

// The wooden card with its dark panel and gold frame.
void splashCard(QPainter& p, QSizeF size) {
  const QRectF card(QPointF(0, 0), size);
  QPainterPath shape;
  shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.save();
  p.setClipPath(shape);
  paintWood(p, card, kSplashWoodSeed, QColor(128, 78, 40));
  p.restore();

  // The dark panel sits 8 inside the card, leaving a wooden border. The warm glow, centred 30
  // below the panel's top, is painted on the same rounded shape.
  const QRectF inner = card.adjusted(8, 8, -8, -8);
  p.save();
  QLinearGradient dark(inner.topLeft(), inner.bottomRight());
  dark.setColorAt(0.0, QColor(46, 30, 22, 235));
  dark.setColorAt(0.6, QColor(18, 12, 10, 245));
  dark.setColorAt(1.0, QColor(8, 6, 5, 250));
  p.setPen(Qt::NoPen);
  p.setBrush(dark);
  p.drawRoundedRect(inner, 7, 7);
  QRadialGradient warmth(QPointF(inner.center().x(), inner.top() + 30), inner.width() * 0.5);
  warmth.setColorAt(0.0, QColor(200, 140, 70, 50));
  warmth.setColorAt(1.0, QColor(200, 140, 70, 0));
  p.setBrush(warmth);
  p.drawRoundedRect(inner, 7, 7);
  p.setBrush(Qt::NoBrush);
  // The gold line stops short of the lower-left corner, where the window puts a check box.
  QRegion frame(card.toRect());
  frame -= QRect(0, 135, 200, 34);
  p.setClipRegion(frame);
  p.setPen(QPen(QColor(210, 170, 90, 200), 1));
  p.drawRoundedRect(inner.adjusted(3.5, 3.5, -3.5, -3.5), 5, 5);
  p.setClipping(false);
  // This dark line, half a pixel outside the panel, is drawn after the clip is switched off, so it
  // runs the whole way round.
  p.setPen(QPen(QColor(20, 8, 0, 200), 1));
  p.drawRoundedRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5), 7.5, 7.5);
  p.restore();
}

// The gilded title, a gold rule under it and the subtitle.
void splashTitle(QPainter& p, QSizeF size) {
  const QPainterPath title = fittedText(QStringLiteral("Zondrel"), titleFont(),
                                        QRectF(0, 18, size.width(), 50), Qt::AlignHCenter);
  gildedText(p, title);

  const qreal ruleY = 77;
  p.save();
  QLinearGradient rule(QPointF(90, ruleY), QPointF(size.width() - 90, ruleY));
  rule.setColorAt(0.0, QColor(222, 176, 84, 0));
  rule.setColorAt(0.5, QColor(236, 196, 110, 220));
  rule.setColorAt(1.0, QColor(222, 176, 84, 0));
  p.setPen(QPen(QBrush(rule), 1.2));
  p.drawLine(QPointF(90, ruleY), QPointF(size.width() - 90, ruleY));
  p.restore();

  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(240, 228, 200));
  // The subtitle is filled as a path, with the brush and no pen, 40 in from each side in a band 12
  // high at y 85.
  const QPainterPath subtitle =
      fittedText(QStringLiteral("Practice instrument for the diatonic button accordion"),
                 uiFont(13, false), QRectF(40, 85, size.width() - 80, 12), Qt::AlignHCenter);
  p.drawPath(subtitle);
  p.restore();
}

// A row of mother-of-pearl buttons, staggered like the instrument's middle row.
void splashButtons(QPainter& p, QSizeF size) {
  // first centres the row: nine buttons 22 apart span 176, so first is half the width less 88. Odd
  // buttons sit 4 lower, which staggers them.
  constexpr int kButtons = 9;
  constexpr qreal kPitch = 22;
  const qreal first = size.width() / 2 - kPitch * (kButtons - 1) / 2;
  p.save();
  for (int k = 0; k < kButtons; ++k) {
    const QPointF c(first + k * kPitch, 119 + (k % 2 ? 4 : 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
    // A dark disc, 1 larger and 1.5 lower, is the button's shadow.
    p.drawEllipse(c + QPointF(0, 1.5), 8.5, 8.5);
    QRadialGradient pearl(c - QPointF(2.5, 3), 10);
    pearl.setColorAt(0.0, QColor(255, 255, 252));
    pearl.setColorAt(0.4, QColor(236, 228, 214));
    pearl.setColorAt(0.75, QColor(206, 214, 222));
    pearl.setColorAt(1.0, QColor(150, 140, 130));
    p.setPen(QPen(QColor(90, 80, 70), 0.8));
    p.setBrush(pearl);
    p.drawEllipse(c, 7.5, 7.5);
  }
  p.restore();
}

}  // namespace

void paintSplash(QPainter& p, QSizeF size) {
  splashCard(p, size);
  splashTitle(p, size);
  splashButtons(p, size);
}

void paintIcon(QPainter& p, qreal side) {
  p.save();
  p.scale(side / 64, side / 64);
  const QRectF tile(2, 2, 60, 60);
  QLinearGradient wood(tile.topLeft(), tile.bottomRight());
  wood.setColorAt(0.0, QColor(190, 124, 66));
  wood.setColorAt(1.0, QColor(108, 62, 28));
  p.setPen(QPen(QColor(50, 24, 8), 1.2));
  p.setBrush(wood);
  p.drawRoundedRect(tile, 13, 13);
  p.setPen(QPen(QColor(80, 40, 12, 80), 0.8));
  for (qreal y : {12.0, 21.0, 29.0, 43.0, 52.0}) p.drawLine(QPointF(6, y), QPointF(58, y - 2));

  // Bellows on the left, pleated in red.
  const QRectF bellows(8, 12, 14, 40);
  p.setPen(QPen(QColor(40, 8, 4), 0.8));
  p.setBrush(QColor(160, 36, 30));
  p.drawRect(bellows);
  // Seven lines split the 40-high bellows into eight pleats, 5 high each, alternately dark and
  // light.
  for (int k = 1; k < 8; ++k) {
    const qreal y = bellows.top() + bellows.height() * k / 8;
    p.setPen(QPen(k % 2 ? QColor(60, 8, 6) : QColor(255, 230, 210), 1.2));
    p.drawLine(QPointF(bellows.left(), y), QPointF(bellows.right(), y));
  }

  // The key block: three staggered columns of buttons on black lacquer.
  const QRectF block(24, 8, 33, 48);
  lacquer(p, block, 6);
  p.setPen(QPen(QColor(220, 220, 214), 1.2));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(block, 6, 6);
  // The middle column holds four buttons starting at y 14.5, and the outer columns hold three
  // starting at 20.5, half the 11.5 step lower. With x at 31, 40.5 and 50 and a radius of 3.9, the
  // outer buttons stay inside the block from 24 to 57.
  for (int column = 0; column < 3; ++column) {
    const int count = column == 1 ? 4 : 3;
    const qreal first = column == 1 ? 14.5 : 20.5;
    for (int row = 0; row < count; ++row) {
      const QPointF c(31 + 9.5 * column, first + 11.5 * row);
      QRadialGradient pearl(c - QPointF(1.2, 1.4), 5);
      pearl.setColorAt(0.0, QColor(255, 255, 252));
      pearl.setColorAt(0.7, QColor(226, 220, 206));
      pearl.setColorAt(1.0, QColor(150, 140, 126));
      p.setPen(Qt::NoPen);
      p.setBrush(pearl);
      p.drawEllipse(c, 3.9, 3.9);
    }
  }
  p.restore();
}

}  // namespace zondrel::app::artwork
