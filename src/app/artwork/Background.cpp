/*
 * Paints the main window's fixed backdrop into a pixmap: a seeded wood ground with a darkened rim,
 * the gilded title, a sunken inset, a light bar, the lacquered panel with a socket for each of the
 * 68 buttons, two bellows signs and a framed screen. renderBackground calls the painters in
 * stacking order, so each layer covers those before it. Pen, brush and clip changes are kept
 * between save and restore, so one painter's settings do not carry into the next.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "app/Artwork.h"
#include "app/artwork/Painting.h"
#include "app/artwork/Rendering.h"

namespace zondrel::app::artwork {
namespace {

// Treble-side grid: 34 buttons per bellows direction, three columns each.
constexpr int kButtonCount = 68;
constexpr int kButtonsPerGroup = 34;
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 33;

// Fixed seed so the wood looks the same on every run.
constexpr quint32 kWindowWoodSeed = 0x5a0d7e11;

constexpr QColor kWood{140, 88, 46};

// Within a group, j 0..32 fill three columns row by row, and j 33 becomes the twelfth button of
// the middle column, so the outer columns hold 11 and the middle one 12. The middle column starts
// 24 higher, half the 48 pitch, which staggers it. Index 35 gives group 1, j 1, column 1, position
// 0, so left is 416 + 48 + 184 = 648 and top is 32.
QRect buttonRect(int index) {
  const int group = index / kButtonsPerGroup;
  const int j = index % kButtonsPerGroup;
  const int column = j <= 32 ? j % 3 : 1;
  const int position = j <= 32 ? j / 3 : 11;
  const int left = 416 + 48 * column + 184 * group;
  const int top = (column == 1 ? 32 : 56) + 48 * position;
  return {left, top, kButtonWidth, kButtonHeight};
}

void paintTitle(QPainter& p) {
  const QPainterPath text =
      fittedText(QStringLiteral("Zondrel"), titleFont(), QRectF(26, 9, 250, 40), Qt::AlignLeft);
  gildedText(p, text);

  // A tapering gold rule with a small diamond, under the lettering.
  const qreal y = 55;
  const qreal left = 24;
  const qreal right = 326;
  const qreal mid = (left + right) / 2;
  p.save();
  p.setPen(Qt::NoPen);
  QLinearGradient rule(QPointF(left, y), QPointF(right, y));
  rule.setColorAt(0.0, QColor(222, 176, 84, 0));
  rule.setColorAt(0.5, QColor(236, 196, 110, 230));
  rule.setColorAt(1.0, QColor(222, 176, 84, 0));
  // Two quadratic curves bulging 2.2 to either side of y make a lens 2.2 thick at its centre and
  // zero at its ends. A dark copy one pixel lower is drawn first as its shadow.
  QPainterPath lens;
  lens.moveTo(left, y);
  lens.quadTo(mid, y - 2.2, right, y);
  lens.quadTo(mid, y + 2.2, left, y);
  p.setBrush(QColor(30, 12, 2, 120));
  p.drawPath(lens.translated(0, 1));
  p.setBrush(rule);
  p.drawPath(lens);
  // The diamond is 14 wide and 9 high at x 175, the middle of 24..326. It also gets a dark copy
  // one pixel lower.
  const QPolygonF diamond{QPointF(mid, y - 4.5), QPointF(mid + 7, y), QPointF(mid, y + 4.5),
                          QPointF(mid - 7, y)};
  p.setBrush(QColor(30, 12, 2, 140));
  p.drawPolygon(diamond.translated(0, 1));
  p.setBrush(QColor(240, 204, 120));
  p.drawPolygon(diamond);
  p.setBrush(QColor(120, 40, 24));
  p.drawEllipse(QPointF(mid, y), 1.6, 1.6);
  p.restore();
}

// A faint dark fill, then a rim graded from dark at the top left to light at the bottom right,
// which reads as a sunken edge.
void paintInset(QPainter& p, const QRectF& r) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 18, 4, 46));
  p.drawRoundedRect(r, 10, 10);
  QLinearGradient edge(r.topLeft(), r.bottomRight());
  edge.setColorAt(0.0, QColor(30, 12, 2, 110));
  edge.setColorAt(0.5, QColor(30, 12, 2, 40));
  edge.setColorAt(1.0, QColor(255, 222, 180, 70));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(edge), 1.4));
  p.drawRoundedRect(r.adjusted(0.7, 0.7, -0.7, -0.7), 10, 10);
  p.restore();
}

void paintLightBar(QPainter& p, const QRectF& r) {
  constexpr qreal kRadius = 10;
  softShadow(p, r, kRadius, 6, 110);
  p.save();
  QLinearGradient face(r.topLeft(), r.bottomLeft());
  face.setColorAt(0.0, QColor(250, 246, 234));
  face.setColorAt(0.12, QColor(236, 229, 212));
  face.setColorAt(0.85, QColor(214, 205, 186));
  face.setColorAt(1.0, QColor(190, 180, 160));
  p.setPen(QPen(QColor(110, 96, 74), 1));
  p.setBrush(face);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  // Faint brushed lines across the metal-like face.
  p.setClipRect(r.adjusted(4, 4, -4, -4));
  for (qreal y = r.top() + 5; y < r.bottom() - 4; y += 3) {
    p.setPen(QPen(QColor(255, 255, 255, 34), 1));
    p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
  }
  // The clip is switched off before the bevel, which lies only 2 inside the edge and would
  // otherwise be cut by the 4-pixel clip.
  p.setClipping(false);
  // The stops at 0.5 and 0.51 switch sharply from a fading white to a growing dark, lighting the
  // ring's upper half and shading its lower half.
  QLinearGradient bevel(r.topLeft(), r.bottomLeft());
  bevel.setColorAt(0.0, QColor(255, 255, 255, 230));
  bevel.setColorAt(0.5, QColor(255, 255, 255, 0));
  bevel.setColorAt(0.51, QColor(0, 0, 0, 0));
  bevel.setColorAt(1.0, QColor(70, 56, 36, 120));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QBrush(bevel), 1.6));
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), kRadius - 2, kRadius - 2);
  p.restore();
}

// The socket is 2 larger than the button on each side: 45 by 37 for a 41 by 33 button.
void paintSocket(QPainter& p, const QRect& button) {
  const QRectF socket = QRectF(button).adjusted(-2, -2, 2, 2);
  constexpr qreal kRadius = 10;
  p.save();
  // A chamfer: shadowed above, catching light below.
  QLinearGradient lip(socket.topLeft(), socket.bottomLeft());
  lip.setColorAt(0.0, QColor(0, 0, 0, 200));
  lip.setColorAt(0.6, QColor(60, 54, 50, 80));
  lip.setColorAt(1.0, QColor(200, 192, 180, 120));
  p.setPen(Qt::NoPen);
  p.setBrush(lip);
  p.drawRoundedRect(socket.adjusted(-1.2, -1.2, 1.2, 1.2), kRadius + 1, kRadius + 1);

  QLinearGradient well(socket.topLeft(), socket.bottomLeft());
  well.setColorAt(0.0, QColor(0, 0, 0));
  well.setColorAt(1.0, QColor(30, 26, 23));
  p.setBrush(well);
  p.drawRoundedRect(socket, kRadius, kRadius);

  // A 5-wide stroke shifted 2.5 down and clipped to the socket leaves dark only along its inner
  // top edge. The restore drops the clip.
  QPainterPath shape;
  shape.addRoundedRect(socket, kRadius, kRadius);
  p.setClipPath(shape);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 200), 5));
  p.drawRoundedRect(socket.translated(0, 2.5), kRadius, kRadius);
  p.restore();
}

// The panel spans x 404..752 and y 22..606. buttonRect's rightmost edge, 696 + 41 = 737, and
// lowest edge, 593, stay inside it. The sockets come last so that they lie on the lacquer and the
// rim.
void paintPanel(QPainter& p) {
  const QRectF panel(404, 22, 348, 584);
  constexpr qreal kRadius = 14;
  softShadow(p, panel, kRadius, 8, 150);
  lacquer(p, panel, kRadius);
  metalRim(p, panel, kRadius, 2.4);
  for (int i = 0; i < kButtonCount; ++i) paintSocket(p, buttonRect(i));
}

// An accordion bellows seen from the front: two end boards with pleats between them.
// Opening bellows fan out towards the bottom; closing ones are squeezed narrow.
// The outline of a bellows in its area.
struct Bellows {
  static constexpr int kPleats = 8;
  static constexpr qreal kBoard = 7;
  // Odd fold points sit this far inside the edge, which makes the upper and lower edges zigzag.
  static constexpr qreal kFold = 2.5;

  // The cloth's half width is 26 at the top and 44 at the bottom when opening, so it fans out.
  // When closing it is 11 at both. Top and bottom sit 2 inside the area.
  Bellows(const QRectF& area, bool opening)
      : cx(area.center().x()),
        cy(area.center().y()),
        top(area.top() + 2),
        bottom(area.bottom() - 2),
        halfTop(opening ? 26 : 11),
        halfBottom(opening ? 44 : 11) {}

  // Where pleat k meets the upper or the lower edge.
  QPointF fold(int k, bool upper) const {
    // t runs from 0 to 1 across the edge. For opening bellows, k 1 on the upper edge gives x = cx
    // − 26 + 52 / 8 = cx − 19.5 and y = top + 2.5.
    const qreal t = qreal(k) / kPleats;
    const qreal half = upper ? halfTop : halfBottom;
    const qreal x = cx + (-half + 2 * half * t);
    return upper ? QPointF(x, top + (k % 2 ? kFold : 0)) : QPointF(x, bottom - (k % 2 ? kFold : 0));
  }

  qreal cx;
  qreal cy;
  qreal top;
  qreal bottom;
  qreal halfTop;
  qreal halfBottom;
};

constexpr QColor kBellowsLight(244, 234, 208);

void bellowsShadow(QPainter& p, const Bellows& b) {
  p.save();
  p.translate(0.6, 1.2);
  p.setOpacity(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 8, 0));
  p.drawPolygon(QPolygonF{QPointF(b.cx - b.halfTop - Bellows::kBoard, b.top),
                          QPointF(b.cx + b.halfTop + Bellows::kBoard, b.top),
                          QPointF(b.cx + b.halfBottom + Bellows::kBoard, b.bottom),
                          QPointF(b.cx - b.halfBottom - Bellows::kBoard, b.bottom)});
  p.restore();
}

void bellowsCloth(QPainter& p, const Bellows& b) {
  QPolygonF body;
  for (int k = 0; k <= Bellows::kPleats; ++k) body << b.fold(k, true);
  for (int k = Bellows::kPleats; k >= 0; --k) body << b.fold(k, false);
  QLinearGradient cloth(QPointF(b.cx, b.top), QPointF(b.cx, b.bottom));
  cloth.setColorAt(0.0, QColor(150, 40, 34));
  cloth.setColorAt(1.0, QColor(88, 18, 16));
  p.setPen(QPen(QColor(30, 6, 4), 0.8));
  p.setBrush(cloth);
  p.drawPolygon(body);
  // Only the inner creases, k 1..7, are drawn, because the end points lie under the boards. Odd
  // creases are dark and even ones light, so the pleats alternate.
  for (int k = 1; k < Bellows::kPleats; ++k) {
    p.setPen(QPen(k % 2 ? QColor(40, 8, 6, 220) : QColor(250, 236, 214, 200), 1.1));
    p.drawLine(b.fold(k, true), b.fold(k, false));
  }
}

void bellowsBoards(QPainter& p, const Bellows& b) {
  for (int side : {-1, 1}) {
    const QPolygonF board{QPointF(b.cx + side * b.halfTop, b.top - 1.5),
                          QPointF(b.cx + side * (b.halfTop + Bellows::kBoard), b.top - 1.5),
                          QPointF(b.cx + side * (b.halfBottom + Bellows::kBoard), b.bottom + 1.5),
                          QPointF(b.cx + side * b.halfBottom, b.bottom + 1.5)};
    QLinearGradient boardFace(board.boundingRect().topLeft(), board.boundingRect().topRight());
    boardFace.setColorAt(0.0, QColor(36, 30, 26));
    boardFace.setColorAt(0.5, QColor(70, 60, 52));
    boardFace.setColorAt(1.0, QColor(24, 20, 18));
    p.setPen(QPen(kBellowsLight, 1));
    p.setBrush(boardFace);
    p.drawPolygon(board);
  }
}

// Arrows beside the boards: outwards while opening, inwards while closing.
void bellowsArrows(QPainter& p, const Bellows& b, bool opening) {
  // This is the boards' outer edge at mid height: (26 + 44) / 2 + 7 = 42 for opening bellows, and
  // (11 + 11) / 2 + 7 = 18 for closing ones.
  const qreal boardMid = (b.halfTop + b.halfBottom) / 2 + Bellows::kBoard;
  const QColor shadow(20, 8, 0, 140);
  auto lightArrow = [&](QPointF from, QPointF to) {
    arrow(p, from + QPointF(0.6, 1.2), to + QPointF(0.6, 1.2), 2.6, shadow);
    arrow(p, from, to, 2.6, kBellowsLight);
  };
  const qreal cx = b.cx;
  const qreal cy = b.cy;
  // Opening arrows run from 6 to 34 beyond that edge, pointing away. Closing arrows run from 46 to
  // 6, pointing back at the boards.
  if (opening) {
    lightArrow(QPointF(cx - boardMid - 6, cy), QPointF(cx - boardMid - 34, cy));
    lightArrow(QPointF(cx + boardMid + 6, cy), QPointF(cx + boardMid + 34, cy));
  } else {
    lightArrow(QPointF(cx - boardMid - 46, cy), QPointF(cx - boardMid - 6, cy));
    lightArrow(QPointF(cx + boardMid + 46, cy), QPointF(cx + boardMid + 6, cy));
  }
}

// The shadow goes first, under the cloth. The cloth, boards and arrows share one save, so their
// pens and brushes end here.
void paintBellows(QPainter& p, const QRectF& area, bool opening) {
  const Bellows b(area, opening);
  bellowsShadow(p, b);
  p.save();
  bellowsCloth(p, b);
  bellowsBoards(p, b);
  bellowsArrows(p, b, opening);
  p.restore();
}

void paintScrew(QPainter& p, QPointF c) {
  QRadialGradient head(c - QPointF(0.8, 0.8), 3);
  head.setColorAt(0.0, QColor(250, 250, 246));
  head.setColorAt(1.0, QColor(110, 110, 108));
  p.save();
  p.setPen(QPen(QColor(50, 50, 48), 0.6));
  p.setBrush(head);
  p.drawEllipse(c, 2.4, 2.4);
  p.setPen(QPen(QColor(60, 60, 58), 0.8));
  p.drawLine(c + QPointF(-1.5, 1.5), c + QPointF(1.5, -1.5));
  p.restore();
}

// The display is a silver frame with a screw 5 in from each corner and a dark green screen 9
// inside it, 242 by 122 for a 260 by 140 display.
void paintDisplay(QPainter& p, const QRectF& r) {
  constexpr qreal kRadius = 9;
  softShadow(p, r, kRadius, 6, 130);
  p.save();
  p.setPen(QPen(QColor(60, 60, 58), 1));
  p.setBrush(silver(r.topLeft(), r.bottomRight()));
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
  for (QPointF c : {r.topLeft() + QPointF(5, 5), r.topRight() + QPointF(-5, 5),
                    r.bottomLeft() + QPointF(5, -5), r.bottomRight() + QPointF(-5, -5)})
    paintScrew(p, c);

  const QRectF bezel = r.adjusted(9, 9, -9, -9);
  QLinearGradient recess(bezel.topLeft(), bezel.bottomLeft());
  recess.setColorAt(0.0, QColor(30, 30, 30));
  recess.setColorAt(1.0, QColor(200, 200, 196));
  p.setPen(Qt::NoPen);
  p.setBrush(recess);
  p.drawRoundedRect(bezel.adjusted(-1.5, -1.5, 1.5, 1.5), 5, 5);

  QLinearGradient screen(bezel.topLeft(), bezel.bottomRight());
  screen.setColorAt(0.0, QColor(16, 36, 24));
  screen.setColorAt(1.0, QColor(4, 12, 8));
  p.setBrush(screen);
  p.drawRoundedRect(bezel, 4, 4);

  QPainterPath glass;
  glass.addRoundedRect(bezel, 4, 4);
  // The scan lines, the inner shadow and the reflection are clipped to the glass so that none of
  // them reach the frame.
  p.setClipPath(glass);
  p.setPen(QPen(QColor(80, 200, 120, 10), 1));
  for (qreal y = bezel.top() + 1.5; y < bezel.bottom(); y += 3)
    p.drawLine(QPointF(bezel.left(), y), QPointF(bezel.right(), y));
  // A thick stroke 2 pixels lower than the screen darkens only its inner top edge.
  p.setPen(QPen(QColor(0, 0, 0, 190), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(bezel.translated(0, 2), 4, 4);
  QLinearGradient reflection(bezel.topLeft(), bezel.topLeft() + QPointF(0, bezel.height() * 0.5));
  reflection.setColorAt(0.0, QColor(255, 255, 255, 22));
  reflection.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(reflection);
  // The reflection's lower edge slopes from 42% down on the left to 18% on the right.
  p.drawPolygon(QPolygonF{bezel.topLeft(), bezel.topRight(),
                          QPointF(bezel.right(), bezel.top() + bezel.height() * 0.18),
                          QPointF(bezel.left(), bezel.top() + bezel.height() * 0.42)});
  p.restore();
}

}  // namespace

QPixmap renderBackground(qreal scale) {
  QPixmap pixmap = scaledCanvas(kBackgroundSize, scale, kWood);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRectF whole(QPointF(0, 0), QSizeF(kBackgroundSize));
  paintWood(p, whole, kWindowWoodSeed, kWood);

  // The vignette is clear out to 60% of a radius of 0.62 of the width, then darkens towards the
  // edge, shading the corners.
  QRadialGradient vignette(whole.center(), whole.width() * 0.62);
  vignette.setColorAt(0.6, QColor(0, 0, 0, 0));
  vignette.setColorAt(1.0, QColor(20, 8, 0, 90));
  p.fillRect(whole, vignette);

  paintTitle(p);
  paintInset(p, QRectF(24, 116, 348, 384));
  paintLightBar(p, QRectF(16, 547, 337, 126));
  paintPanel(p);
  // Below the panel, clear of the comment line that runs across its bottom edge.
  paintBellows(p, QRectF(410, 618, 170, 32), true);
  // Both areas are 170 wide, with 14 between them: the opening bellows on the left, the closing
  // ones on the right.
  paintBellows(p, QRectF(594, 618, 170, 32), false);
  paintDisplay(p, QRectF(1024, 460, 260, 140));
  return pixmap;
}

}  // namespace zondrel::app::artwork
