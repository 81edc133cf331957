/*
 * Draws the button symbols with QPainter at fixed pixel sizes. Most functions place their shape
 * around a centre point c; the store and gesture symbols instead use absolute coordinates measured
 * from the button's top-left corner. The public glyphs are built from the private helpers below
 * and from arrow, curvedArrow, roundPen and silver. The caller supplies the ink, while the fixed
 * colours carry the same meaning in every glyph: faded neighbouring rows, green for what is added,
 * red for what is removed. Functions here that change pen, brush or transform do so between save()
 * and restore(), leaving the caller's painter state as it was.
 */
#include "app/artwork/Glyphs.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "app/artwork/Painting.h"

namespace zondrel::app::artwork {
namespace {

// Fixed colours that ignore the caller's ink: amber fills highlights and the pencil body, ivory
// the accordion buttons and the disk label.
constexpr QColor kIvory{246, 239, 222};
constexpr QColor kRed{196, 36, 32};
constexpr QColor kGreen{40, 128, 56};
constexpr QColor kAmber{236, 178, 64};
// Grey-brown for the rows around the one a glyph acts on, so the affected row stands out in ink or
// green.
const QColor kFaded{120, 100, 84};

// Draws an open V with its point at tip and arms ending depth px back along x and half px up and
// down; a negative depth puts the arms on the right, so the V points left.
void chevron(QPainter& p, QPointF tip, qreal depth, qreal half, const QColor& colour, qreal width) {
  p.save();
  p.setPen(roundPen(colour, width));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{tip + QPointF(-depth, -half), tip, tip + QPointF(-depth, half)});
  p.restore();
}

// Lays the text out at the origin, then shifts the whole path so the centre of its inked bounding
// box, not of the font's line box, lands on centre.
QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  return path.translated(centre - b.center());
}

void glyphChord(QPainter& p, QPointF c, qreal spacing, const QColor& ink) {
  p.save();
  for (int k = -1; k <= 1; ++k) {
    const QPointF centre = c + QPointF(0, k * spacing);
    // The gradient centre sits 1 px up-left of each button and its radius 4 exceeds the 3.4 px
    // button, giving a lit top-left that turns to ink at the rim.
    QRadialGradient button(centre - QPointF(1, 1), 4);
    button.setColorAt(0.0, QColor(120, 100, 86));
    button.setColorAt(1.0, ink);
    p.setPen(Qt::NoPen);
    p.setBrush(button);
    p.drawEllipse(centre, 3.4, 3.4);
  }
  p.restore();
}

void rowLine(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& ink, qreal width = 2) {
  p.save();
  p.setPen(roundPen(ink, width));
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.restore();
}

void highlightRow(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(QPen(QColor(170, 110, 20), 0.8));
  p.setBrush(QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 170));
  p.drawRoundedRect(r, 2, 2);
  p.restore();
}

void dashedRow(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& colour) {
  p.save();
  QPen pen(colour, 2, Qt::DashLine, Qt::RoundCap);
  // Qt measures dash patterns in pen widths, so with the 2 px pen this is a 3 px dash and a 4 px
  // gap, which the round caps turn into dots.
  pen.setDashPattern({1.5, 2});
  p.setPen(pen);
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.restore();
}

void glyphSpeaker(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawPolygon(QPolygonF{c + QPointF(-4, -2.5), c + QPointF(-1, -2.5), c + QPointF(4, -6.5),
                          c + QPointF(4, 6.5), c + QPointF(-1, 2.5), c + QPointF(-4, 2.5)});
  p.restore();
}

}  // namespace

// Traces one line that runs along base from x - 21, loops once above it and continues to x + 14,
// then ends it against an upright bar at x + 18.
void glyphModeSingle(QPainter& p, QPointF c, const QColor& ink) {
  QPainterPath path;
  const qreal base = c.y() + 4.5;
  path.moveTo(c.x() - 21, base);
  path.lineTo(c.x() - 9, base);
  // The 12 px rect is centred at (x - 9, base - 6), so the start angle of 270 degrees is its
  // lowest point, exactly where the line stopped; the 360 degree sweep draws a full loop and
  // returns there.
  path.arcTo(QRectF(c.x() - 15, base - 12, 12, 12), 270, 360);
  path.lineTo(c.x() + 14, base);
  curvedArrow(p, path, 1.8, ink);
  p.save();
  p.setPen(roundPen(ink, 2.2));
  p.drawLine(QPointF(c.x() + 18, base - 6), QPointF(c.x() + 18, base + 4));
  p.restore();
}

// Two straight arrows 7.5 px apart, the upper one running right and the lower one running back
// left.
void glyphModeRepeat(QPainter& p, QPointF c, const QColor& ink) {
  arrow(p, c + QPointF(-14, -3.5), c + QPointF(14, -3.5), 1.8, ink);
  arrow(p, c + QPointF(14, 4), c + QPointF(-14, 4), 1.8, ink);
}

// An arrow that stops at a bar and waits there.
void glyphModeWait(QPainter& p, QPointF c, const QColor& ink) {
  // The arrow ends 4 px short of the bar at x + 2, and the pause bars follow at x + 15.
  arrow(p, c + QPointF(-20, 0), c + QPointF(-2, 0), 1.8, ink);
  p.save();
  p.setPen(roundPen(ink, 2.2));
  p.drawLine(QPointF(c.x() + 2, c.y() - 6), QPointF(c.x() + 2, c.y() + 6));
  p.restore();
  glyphPauseBars(p, c + QPointF(15, 0), 11, ink);
}

// Two 4 px bars, from x - 5.5 to x - 1.5 and from x + 1.5 to x + 5.5, leave a 3 px gap centred on
// c; height is their full height, centred on c.y().
void glyphPauseBars(QPainter& p, QPointF c, qreal height, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(c.x() - 5.5, c.y() - height / 2, 4, height), 0.8, 0.8);
  p.drawRoundedRect(QRectF(c.x() + 1.5, c.y() - height / 2, 4, height), 0.8, 0.8);
  p.restore();
}

// Takes no ink and uses fixed greens; the triangle spans x - 5 to x + 8, so its box lies 1.5 px
// right of c.
void glyphPlay(QPainter& p, QPointF c) {
  p.save();
  p.setPen(roundPen(QColor(20, 70, 30), 1));
  p.setBrush(QColor(36, 120, 52));
  p.drawPolygon(QPolygonF{c + QPointF(-5, -7.5), c + QPointF(-5, 7.5), c + QPointF(8, 0)});
  p.restore();
}

void glyphStopSquare(QPainter& p, QPointF c, qreal side, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), 1.5, 1.5);
  p.restore();
}

void glyphKeyboard(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(QPen(ink, 1.4));
  p.setBrush(QColor(255, 255, 255, 120));
  p.drawRoundedRect(QRectF(c.x() - 15, c.y() - 8, 30, 16), 2.5, 2.5);
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // Two rows of six 2.4 px keys at a 4 px pitch, the second row shifted 1.2 px right and 3.6 px
  // down; a 14 px space bar sits below them.
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 6; ++k)
      p.drawRect(QRectF(c.x() - 11.6 + 4 * k + row * 1.2, c.y() - 5 + row * 3.6, 2.4, 2.2));
  p.drawRect(QRectF(c.x() - 7, c.y() + 3.2, 14, 2));
  p.restore();
}

void glyphEditor(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(roundPen(ink, 1.6));
  // Three text lines of 18, 13 and 8 px, shortening downwards beside the pencil.
  p.drawLine(c + QPointF(-16, -5), c + QPointF(2, -5));
  p.drawLine(c + QPointF(-16, 0), c + QPointF(-3, 0));
  p.drawLine(c + QPointF(-16, 5), c + QPointF(-8, 5));
  // The pencil is drawn in its own frame. After rotate(-40) its +x axis points up and right, so
  // the eraser at x 7 to 10.5 ends up top right and the tip at x -12.5 bottom left; restore()
  // undoes both transforms.
  p.translate(c + QPointF(4, 1));
  p.rotate(-40);
  p.setPen(QPen(ink, 1));
  p.setBrush(kAmber);
  p.drawRect(QRectF(-7, -2.6, 14, 5.2));
  p.setBrush(QColor(220, 110, 110));
  p.drawRoundedRect(QRectF(7, -2.6, 3.5, 5.2), 1, 1);
  p.setBrush(QColor(240, 220, 180));
  p.drawPolygon(QPolygonF{QPointF(-7, -2.6), QPointF(-7, 2.6), QPointF(-12.5, 0)});
  p.setBrush(ink);
  p.setPen(Qt::NoPen);
  p.drawPolygon(QPolygonF{QPointF(-10.6, -0.9), QPointF(-10.6, 0.9), QPointF(-12.5, 0)});
  p.restore();
}

// Draws a lit or unlit record button. When glowing, it adds a red halo out to twice the radius and
// a ring 2.2 px outside the dot; for radius 8 that gives a 16 px halo and a ring at 10.2 px.
void glyphRecordDot(QPainter& p, QPointF c, qreal radius, bool glowing) {
  p.save();
  p.setPen(Qt::NoPen);
  if (glowing) {
    QRadialGradient glow(c, radius * 2);
    // Below the first stop at 0.45 the gradient pads with that colour, so the inner 45% of the
    // halo is a steady translucent red that fades to nothing at twice the radius.
    glow.setColorAt(0.45, QColor(255, 70, 50, 170));
    glow.setColorAt(1.0, QColor(255, 70, 50, 0));
    p.setBrush(glow);
    p.drawEllipse(c, radius * 2, radius * 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 140, 120, 220), 1.2));
    p.drawEllipse(c, radius + 2.2, radius + 2.2);
    p.setPen(Qt::NoPen);
  }
  // The gradient centre is shifted 0.35 x radius up-left and reaches 1.2 x radius, so the dot is
  // brightest near its top-left; each stop picks from a bright or a dark red set.
  QRadialGradient dot(c - QPointF(radius * 0.35, radius * 0.35), radius * 1.2);
  dot.setColorAt(0.0, glowing ? QColor(255, 170, 150) : QColor(150, 60, 54));
  dot.setColorAt(0.45, glowing ? QColor(236, 30, 20) : QColor(100, 16, 14));
  dot.setColorAt(1.0, glowing ? QColor(140, 0, 0) : QColor(50, 6, 6));
  p.setBrush(dot);
  p.setPen(QPen(QColor(0, 0, 0, 180), 0.8));
  p.drawEllipse(c, radius, radius);
  p.restore();
}

void glyphCross(QPainter& p, QPointF c, qreal half, qreal width, const QColor& colour) {
  p.save();
  p.setPen(roundPen(colour, width));
  p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
  p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
  p.restore();
}

// Chord buttons sit on the left, four existing rows at y 11 to 32 and a dashed green row at y 43
// below them. A green curve runs from under the chord to just before that new row. Coordinates are
// absolute from the top-left and size is not used.
void glyphStoreAppend(QPainter& p, QSizeF size, const QColor& ink) {
  glyphChord(p, QPointF(13, 19), 7.5, ink);
  for (qreal y : {11.0, 18.0, 25.0, 32.0}) rowLine(p, 32, 62, y, kFaded);
  dashedRow(p, 36, 62, 43, kGreen);
  QPainterPath path;
  path.moveTo(19, 27);
  path.cubicTo(19, 44, 24, 43, 33, 43);
  curvedArrow(p, path, 2, kGreen);
  Q_UNUSED(size);
}

// The chord is centred at y 26, the same height as the highlighted ink row between two faded ones;
// the arrow stops at x 31, the left edge of the highlight.
void glyphStoreReplace(QPainter& p, const QColor& ink) {
  glyphChord(p, QPointF(12, 26), 7.5, ink);
  rowLine(p, 34, 62, 12, kFaded);
  highlightRow(p, QRectF(31, 21, 34, 10));
  rowLine(p, 35, 61, 26, ink);
  rowLine(p, 34, 62, 40, kFaded);
  arrow(p, QPointF(18, 26), QPointF(31, 26), 2, kGreen);
}

// Leaves a gap between the rows at 18 and 35 and fills it with a dashed green row at y 26.5, an
// arrow into it and a 10 px green caret at x 36 marking where it goes.
void glyphStoreInsert(QPainter& p, const QColor& ink) {
  glyphChord(p, QPointF(12, 26), 7.5, ink);
  for (qreal y : {11.0, 18.0}) rowLine(p, 34, 62, y, kFaded);
  for (qreal y : {35.0, 42.0}) rowLine(p, 34, 62, y, kFaded);
  dashedRow(p, 38, 62, 26.5, kGreen);
  arrow(p, QPointF(18, 26.5), QPointF(35, 26.5), 2, kGreen);
  p.save();
  p.setPen(roundPen(kGreen, 1.2));
  p.drawLine(QPointF(36, 21.5), QPointF(36, 31.5));
  p.restore();
}

// A green curve bends left from before the faded row at y 8.5 and comes back into the highlighted
// row at y 18.5.
void glyphGestureReplace(QPainter& p, const QColor& ink) {
  rowLine(p, 26, 48, 8.5, kFaded);
  highlightRow(p, QRectF(23, 14, 28, 9));
  rowLine(p, 27, 47, 18.5, ink);
  QPainterPath path;
  path.moveTo(20, 8.5);
  path.cubicTo(8, 8.5, 8, 18.5, 21, 18.5);
  curvedArrow(p, path, 1.8, kGreen);
}

// The ink argument is ignored; only faded rows and the green new row and arrow are drawn.
void glyphGestureInsert(QPainter& p, const QColor& ink) {
  Q_UNUSED(ink);
  rowLine(p, 24, 48, 7.5, kFaded);
  rowLine(p, 24, 48, 20.5, kFaded);
  dashedRow(p, 26, 48, 14, kGreen);
  arrow(p, QPointF(8, 14), QPointF(22, 14), 2, kGreen);
}

// The middle row is thicker (2.6 px) and stops at x + 4, leaving room for the red cross centred at
// x + 13, which spans x + 8.5 to x + 17.5.
void glyphDeleteRow(QPainter& p, QPointF c, const QColor& ink) {
  rowLine(p, c.x() - 18, c.x() + 6, c.y() - 4, kFaded);
  rowLine(p, c.x() - 18, c.x() + 4, c.y() + 1, ink, 2.6);
  rowLine(p, c.x() - 18, c.x() + 6, c.y() + 6, kFaded);
  glyphCross(p, c + QPointF(13, 1), 4.5, 2.6, kRed);
}

void glyphPauseRing(QPainter& p, QPointF c, const QColor& ink) {
  glyphPauseBars(p, c + QPointF(-10, 0), 13, ink);
  p.save();
  p.setPen(roundPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  const QPointF o = c + QPointF(-2, 0);
  // Three arcs of radius 5, 9 and 13 around a point 2 px left of c. drawArc takes sixteenths of a
  // degree, so each covers the 90 degrees from -45 to +45, opening to the right of the bars.
  for (qreal r : {5.0, 9.0, 13.0})
    p.drawArc(QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
  p.restore();
}

// From left to right: pause bars from x - 17.5 to x - 6.5, the speaker from x to x + 8, and a red
// cross from x + 10.8 to x + 17.2.
void glyphPauseMute(QPainter& p, QPointF c, const QColor& ink) {
  glyphPauseBars(p, c + QPointF(-12, 0), 13, ink);
  glyphSpeaker(p, c + QPointF(4, 0), ink);
  glyphCross(p, c + QPointF(14, 0), 3.2, 1.8, kRed);
}

void glyphAccordion(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  constexpr int kPleats = 8;
  const qreal left = c.x() - 11;
  const qreal right = c.x() + 11;
  QPolygonF body;
  // The outline walks the top edge left to right and the bottom edge back, moving odd points 1.5
  // px inward so both edges zigzag; 8 pleats over 22 px put a point every 2.75 px.
  for (int k = 0; k <= kPleats; ++k)
    body << QPointF(left + (right - left) * k / kPleats, c.y() - 7 + (k % 2 ? 1.5 : 0));
  for (int k = kPleats; k >= 0; --k)
    body << QPointF(left + (right - left) * k / kPleats, c.y() + 7 - (k % 2 ? 1.5 : 0));
  p.setPen(QPen(ink, 0.8));
  p.setBrush(QColor(160, 40, 34));
  p.drawPolygon(body);
  // Interior folds alternate a dark line at odd indices and a light one at even indices to suggest
  // creases.
  for (int k = 1; k < kPleats; ++k) {
    const qreal x = left + (right - left) * k / kPleats;
    p.setPen(QPen(k % 2 ? QColor(60, 10, 8) : QColor(255, 236, 214), 0.9));
    p.drawLine(QPointF(x, c.y() - 6), QPointF(x, c.y() + 6));
  }
  p.setPen(QPen(ink, 0.8));
  p.setBrush(ink);
  // The end boxes sit outside the bellows, from x - 18 to x - 11 and from x + 11 to x + 18; four
  // ivory buttons go on the right box at 3.7 px steps.
  p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 9, 7, 18), 1.5, 1.5);
  p.drawRoundedRect(QRectF(c.x() + 11, c.y() - 9, 7, 18), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kIvory);
  for (int k = 0; k < 4; ++k) p.drawEllipse(QPointF(c.x() + 14.5, c.y() - 5.5 + 3.7 * k), 1.3, 1.3);
  p.restore();
}

// The horizontal stroke is always drawn and plus adds the vertical one, so one call gives either
// minus or plus.
void glyphPlusMinus(QPainter& p, QPointF c, qreal half, qreal width, bool plus,
                    const QColor& colour) {
  p.save();
  p.setPen(roundPen(colour, width));
  p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
  if (plus) p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
  p.restore();
}

void glyphSave(QPainter& p, QPointF c) {
  p.save();
  // A 22 px disk whose top-right corner is cut off diagonally by 4 px, while the other three
  // corners are rounded by a 2 px quadratic curve.
  const QRectF body(c.x() - 11, c.y() - 11, 22, 22);
  QPainterPath disk;
  disk.moveTo(body.topLeft() + QPointF(2, 0));
  disk.lineTo(body.topRight() - QPointF(4, 0));
  disk.lineTo(body.topRight() + QPointF(0, 4));
  disk.lineTo(body.bottomRight() - QPointF(0, 2));
  disk.quadTo(body.bottomRight(), body.bottomRight() - QPointF(2, 0));
  disk.lineTo(body.bottomLeft() + QPointF(2, 0));
  disk.quadTo(body.bottomLeft(), body.bottomLeft() - QPointF(0, 2));
  disk.lineTo(body.topLeft() + QPointF(0, 2));
  disk.quadTo(body.topLeft(), body.topLeft() + QPointF(2, 0));
  QLinearGradient shell(body.topLeft(), body.bottomRight());
  shell.setColorAt(0.0, QColor(70, 92, 130));
  shell.setColorAt(1.0, QColor(30, 40, 64));
  p.setPen(QPen(QColor(16, 20, 34), 1));
  p.setBrush(shell);
  p.drawPath(disk);
  p.setPen(QPen(QColor(80, 80, 80), 0.6));
  p.setBrush(silver(body.topLeft(), body.topLeft() + QPointF(12, 8)));
  p.drawRect(QRectF(c.x() - 6, c.y() - 11, 11, 7));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 48, 70));
  p.drawRect(QRectF(c.x() + 1, c.y() - 10, 2.5, 5));
  p.setPen(QPen(QColor(150, 140, 120), 0.6));
  p.setBrush(kIvory);
  p.drawRoundedRect(QRectF(c.x() - 7.5, c.y() + 1, 15, 9), 1, 1);
  p.setPen(QPen(QColor(150, 140, 130), 0.8));
  p.drawLine(QPointF(c.x() - 5.5, c.y() + 4), QPointF(c.x() + 5.5, c.y() + 4));
  p.drawLine(QPointF(c.x() - 5.5, c.y() + 7), QPointF(c.x() + 5.5, c.y() + 7));
  p.restore();
}

// A 16 x 22 sheet with its top-right corner folded down 5 px, and a green badge of radius 6
// centred on the sheet's right edge near the bottom.
void glyphNewRecord(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  const qreal l = c.x() - 8;
  const qreal t = c.y() - 11;
  const QPolygonF sheet{QPointF(l, t), QPointF(l + 11, t), QPointF(l + 16, t + 5),
                        QPointF(l + 16, t + 22), QPointF(l, t + 22)};
  p.setPen(QPen(ink, 1.1));
  p.setBrush(QColor(255, 255, 252));
  p.drawPolygon(sheet);
  p.setBrush(QColor(220, 212, 196));
  p.drawPolygon(QPolygonF{QPointF(l + 11, t), QPointF(l + 11, t + 5), QPointF(l + 16, t + 5)});
  const QPointF badge(l + 16, t + 17);
  p.setPen(QPen(QColor(20, 80, 30), 0.8));
  p.setBrush(kGreen);
  p.drawEllipse(badge, 6, 6);
  // The painter is restored first; glyphPlusMinus does its own save and restore around the white
  // plus.
  p.restore();
  glyphPlusMinus(p, badge, 3.2, 1.8, true, Qt::white);
}

// dir flips the sign of depth, so the chevrons point right or left; they sit 1 and 7 px from c in
// that direction, 6 px apart.
void glyphChevrons(QPainter& p, QPointF c, bool right, const QColor& ink, qreal half) {
  const qreal dir = right ? 1 : -1;
  const qreal depth = 5.5 * dir;
  chevron(p, c + QPointF(dir * 1, 0), depth, half, ink, 2.2);
  chevron(p, c + QPointF(dir * 7, 0), depth, half, ink, 2.2);
}

void glyphNote(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The head is rotated -22 degrees inside its own save/restore, so the tilt does not reach the
  // stem and flag drawn next.
  p.translate(c + QPointF(-2.5, 5.5));
  p.rotate(-22);
  p.drawEllipse(QPointF(0, 0), 4.2, 3);
  p.restore();
  p.save();
  p.setPen(roundPen(ink, 1.6));
  p.setBrush(Qt::NoBrush);
  const QPointF stemFoot = c + QPointF(1.3, 4.6);
  const QPointF stemTop = c + QPointF(1.3, -9);
  p.drawLine(stemFoot, stemTop);
  QPainterPath flag;
  flag.moveTo(stemTop);
  flag.cubicTo(stemTop + QPointF(1, 4), stemTop + QPointF(7, 4), stemTop + QPointF(5, 10));
  p.drawPath(flag);
  p.restore();
}

// Fills the text outline instead of calling drawText, so centredText can centre the inked shape on
// c.
void glyphText(QPainter& p, const QString& text, QPointF c, int pixelSize, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(centredText(text, uiFont(pixelSize, true), c));
  p.restore();
}

void glyphLoopArrow(QPainter& p, QPointF c, qreal r, const QColor& ink) {
  QPainterPath path;
  // arcMoveTo sets the start at 120 degrees without drawing. The -280 degree sweep then runs
  // clockwise and stops 80 degrees short of a full circle, leaving a gap between the path's ends.
  path.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 120);
  path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 120, -280);
  curvedArrow(p, path, 1.6, ink);
}

void glyphTrash(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(roundPen(ink, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawLine(c + QPointF(-7, -5.5), c + QPointF(7, -5.5));
  p.drawRoundedRect(QRectF(c.x() - 2.5, c.y() - 8, 5, 2.5), 0.8, 0.8);
  p.setBrush(QColor(255, 255, 255, 90));
  p.drawPolygon(QPolygonF{c + QPointF(-5.5, -3.5), c + QPointF(5.5, -3.5), c + QPointF(4.5, 8),
                          c + QPointF(-4.5, 8)});
  p.setPen(roundPen(ink, 1.1));
  // The three ribs scale their top offsets by 1.05 and their bottom ones by 0.9, so they converge
  // slightly towards the base of the tapered can.
  for (qreal x : {-2.3, 0.0, 2.3}) p.drawLine(c + QPointF(x * 1.05, -1.5), c + QPointF(x * 0.9, 6));
  p.restore();
}

}  // namespace zondrel::app::artwork
