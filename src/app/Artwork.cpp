/*
 * Paints every picture the program shows with QPainter: the 1300×700 window background, the ivory
 * and dark key faces with their glyphs, flags, the medallion, the splash card, the parchment help
 * panels and the icon. The public functions at the end render a picture only on first request and
 * keep it in a function-local cache. Help panels lay out their text word by word and set small
 * scaled copies of the key glyphs inside it. Wood and parchment textures draw from
 * QRandomGenerator with fixed seeds, so every run paints them identically.
 */
#include "app/Artwork.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QRegion>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace zondrel::app {
namespace {

// Size of the window background; renderBackground places every part at fixed pixel coordinates
// inside this area.
constexpr QSize kBackgroundSize{1300, 700};
constexpr double kPi = std::numbers::pi;

// Treble-side grid: 34 buttons per bellows direction, three columns each.
constexpr int kButtonCount = 68;
// Buttons 0–33 form the first bellows group and 34–67 the second; buttonRect uses index / 34 to
// pick the group.
constexpr int kButtonsPerGroup = 34;
constexpr int kButtonWidth = 41;
constexpr int kButtonHeight = 33;

// Fixed seeds so the wood looks the same on every run.
constexpr quint32 kWindowWoodSeed = 0x5a0d7e11;
constexpr quint32 kSplashWoodSeed = 0x2b17c0de;
constexpr quint32 kParchmentSeed = 0x0fa1b2c3;

// Ink for glyphs on ivory keys; kIvory, kRed and the other named colours are shared by several
// glyphs below.
constexpr QColor kInk{42, 29, 21};
constexpr QColor kIvory{246, 239, 222};
constexpr QColor kDimGlyph{112, 104, 96};
constexpr QColor kRed{196, 36, 32};
constexpr QColor kDarkRed{150, 28, 24};
constexpr QColor kGreen{40, 128, 56};
constexpr QColor kAmber{236, 178, 64};
constexpr QColor kWood{140, 88, 46};
constexpr QColor kLacquerTop{40, 32, 28};
constexpr QColor kLacquerBottom{10, 8, 7};

// Chooses between the light and the dark palette in paintKey.
enum class Face { Ivory, Dark };

// Positions 0–32 of a group fill three columns of 11, row by row; position 33 is the twelfth
// button of the middle column. The middle column starts 24 px higher than the outer ones, which
// gives the stagger. Index 40: group 1, j = 6, column 0, position 2, so left = 416 + 0 + 184 = 600
// and top = 56 + 96 = 152.
QRect buttonRect(int index) {
  const int group = index / kButtonsPerGroup;
  const int j = index % kButtonsPerGroup;
  const int column = j <= 32 ? j % 3 : 1;
  const int position = j <= 32 ? j / 3 : 11;
  const int left = 416 + 48 * column + 184 * group;
  const int top = (column == 1 ? 32 : 56) + 48 * position;
  return {left, top, kButtonWidth, kButtonHeight};
}

// Round caps and joins keep the ends of short glyph strokes from looking square.
QPen roundPen(const QColor& colour, qreal width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

// A zero-length vector returns (1, 0) instead of dividing by zero, so arrow helpers still have a
// direction when both ends meet.
QPointF unit(QPointF v) {
  const qreal length = std::hypot(v.x(), v.y());
  return length > 0 ? v / length : QPointF(1, 0);
}

// n is d turned by 90°. The triangle has its point at tip and a base of 2 × halfWidth lying length
// behind it along d.
void arrowHead(QPainter& p, QPointF tip, QPointF direction, qreal length, qreal halfWidth,
               const QColor& colour) {
  const QPointF d = unit(direction);
  const QPointF n(-d.y(), d.x());
  const QPointF base = tip - d * length;
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPolygon(QPolygonF{tip, base + n * halfWidth, base - n * halfWidth});
  p.restore();
}

void arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& colour) {
  // The head grows with the stroke: at width 2 it is 6.4 long. The shaft stops 0.7 × head short of
  // the tip, so its round cap ends under the head.
  const qreal head = 2.2 * width + 2;
  const QPointF d = unit(to - from);
  p.save();
  p.setPen(roundPen(colour, width));
  p.drawLine(from, to - d * head * 0.7);
  p.restore();
  arrowHead(p, to, d, head, head * 0.62, colour);
}

// Strokes an open path and puts a head on its end, following the path's last direction.
void curvedArrow(QPainter& p, const QPainterPath& path, qreal width, const QColor& colour) {
  const qreal head = 2.2 * width + 2;
  // angleAtPercent gives degrees counter-clockwise with y pointing up, so the y part is negated
  // for the painter's downward y.
  const qreal angle = qDegreesToRadians(path.angleAtPercent(1));
  const QPointF d(std::cos(angle), -std::sin(angle));
  const QPointF tip = path.pointAtPercent(1);
  p.save();
  p.setPen(roundPen(colour, width));
  p.setBrush(Qt::NoBrush);
  // keep is the share of the path the shaft covers, ending 0.6 × head before the end. At width 2
  // and a path 40 long: head = 6.4 and keep = 1 − 3.84 / 40 = 0.904. The inner max keeps a
  // degenerate path from dividing by zero.
  const qreal keep = std::max(0.0, 1.0 - head * 0.6 / std::max(1.0, path.length()));
  QPainterPath shaft;
  shaft.moveTo(path.pointAtPercent(0));
  constexpr int kSteps = 40;
  // pointAtPercent measures by length, so 40 evenly spaced samples follow the curve evenly; this
  // is how only part of the path gets stroked.
  for (int i = 1; i <= kSteps; ++i) shaft.lineTo(path.pointAtPercent(keep * i / kSteps));
  p.drawPath(shaft);
  p.restore();
  // Pushing the tip 0.5 px forward lets the head overlap the end of the shaft.
  arrowHead(p, tip + d * 0.5, d, head, head * 0.62, colour);
}

// The arms run from tip back by depth and out by ±half. A negative depth puts them on the right,
// so the chevron points left.
void chevron(QPainter& p, QPointF tip, qreal depth, qreal half, const QColor& colour, qreal width) {
  p.save();
  p.setPen(roundPen(colour, width));
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{tip + QPointF(-depth, -half), tip, tip + QPointF(-depth, half)});
  p.restore();
}

// Starts from the application font, so glyph text follows the platform face at a fixed pixel size.
QFont uiFont(int pixelSize, bool bold) {
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// The 64 px size only shapes the outline; fittedText rescales the path to its box afterwards.
QFont titleFont() {
  QFont font(QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
  font.setPixelSize(64);
  font.setItalic(true);
  font.setBold(true);
  return font;
}

// Text as a path scaled to fit `box`, centred vertically and aligned horizontally.
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box,
                        Qt::Alignment horizontal) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  // The smaller ratio keeps the aspect ratio, so the text fills the box in one dimension and is
  // centred in the other.
  const qreal scale = std::min(box.width() / b.width(), box.height() / b.height());
  const qreal width = b.width() * scale;
  qreal left = box.left();
  // AlignRight is tested after AlignHCenter, so if both are set the right edge wins; with neither
  // set the text starts at box.left().
  if (horizontal & Qt::AlignHCenter) left = box.center().x() - width / 2;
  if (horizontal & Qt::AlignRight) left = box.right() - width;
  const qreal top = box.center().y() - b.height() * scale / 2;
  QTransform t;
  t.translate(left, top);
  t.scale(scale, scale);
  // Transforms apply last-added first: the path's bounding corner moves to the origin, is scaled,
  // and is then placed at (left, top).
  t.translate(-b.left(), -b.top());
  return t.map(path);
}

QPainterPath centredText(const QString& text, const QFont& font, QPointF centre) {
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF b = path.boundingRect();
  // Centres the bounding box of the glyph outlines, not the baseline, so text sits visually
  // centred on the point.
  return path.translated(centre - b.center());
}

// Gold lettering cut into the surface: a dark upper edge and a lit lower lip.
void gildedText(QPainter& p, const QPainterPath& text) {
  const QRectF b = text.boundingRect();
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 232, 190, 80));
  p.drawPath(text.translated(0.8, 1.4));
  p.setBrush(QColor(24, 10, 2, 170));
  p.drawPath(text.translated(-0.7, -0.9));
  QLinearGradient gold(b.topLeft(), b.bottomLeft());
  gold.setColorAt(0.0, QColor(250, 230, 160));
  gold.setColorAt(0.45, QColor(222, 176, 84));
  gold.setColorAt(0.55, QColor(188, 140, 54));
  gold.setColorAt(1.0, QColor(236, 196, 110));
  p.setBrush(gold);
  p.drawPath(text);
  p.setPen(QPen(QColor(70, 40, 10, 140), 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(text);
  p.restore();
}

// Each of the spread rounded rects gets alpha / spread (integer division: 110 / 6 = 18). They
// overlap, so the middle collects every layer and the outermost ring only one. The whole shadow
// sits 2.5 px below r.
void softShadow(QPainter& p, const QRectF& r, qreal radius, int spread, int alpha) {
  p.save();
  p.setPen(Qt::NoPen);
  for (int i = spread; i >= 1; --i) {
    p.setBrush(QColor(0, 0, 0, alpha / spread));
    const QRectF s = r.adjusted(-i, -i, i, i).translated(0, 2.5);
    p.drawRoundedRect(s, radius + i, radius + i);
  }
  p.restore();
}

// ---- wood, metal, lacquer ------------------------------------------------------------------

// A line across `area` (with a little overhang) following y = curve(x).
template <typename Curve>
QPainterPath sampledPath(const QRectF& area, qreal step, Curve curve) {
  QPainterPath path;
  path.moveTo(area.left() - 20, curve(area.left() - 20));
  for (qreal x = area.left() - 20 + step; x <= area.right() + 20; x += step)
    path.lineTo(x, curve(x));
  return path;
}

// A diagonal tone gradient lies under the grain, which is clipped to area. Every random value
// comes from one generator in a fixed order, so the same seed and area always give the same plank.
// Adding or reordering a uniform() or bounded() call changes the whole pattern after it.
void paintWood(QPainter& p, const QRectF& area, quint32 seed, const QColor& base) {
  QLinearGradient tone(area.topLeft(), area.bottomRight());
  tone.setColorAt(0.0, base.lighter(114));
  tone.setColorAt(0.5, base);
  tone.setColorAt(1.0, base.darker(116));
  p.fillRect(area, tone);

  QRandomGenerator rng(seed);
  auto uniform = [&rng](double lo, double hi) { return lo + rng.generateDouble() * (hi - lo); };
  p.save();
  p.setClipRect(area);
  p.setBrush(Qt::NoBrush);

  // Broad soft bands give the plank its uneven colour; bundles of fine lines give the grain.
  const int bands = std::max(3, int(area.height() / 60));
  for (int i = 0; i < bands; ++i) {
    // About half the bands lighten and half darken, each at a low alpha and a pen 14–46 px wide.
    const bool lighter = rng.bounded(2) == 0;
    const QColor c = lighter ? QColor(255, 210, 150, int(uniform(8, 20)))
                             : QColor(50, 22, 6, int(uniform(12, 28)));
    const qreal y0 = uniform(area.top(), area.bottom());
    const qreal amp = uniform(3, 12);
    const qreal wave = uniform(300, 900);
    const qreal phase = uniform(0, 2 * kPi);
    const QPainterPath path = sampledPath(
        area, 10, [&](qreal x) { return y0 + amp * std::sin(2 * kPi * x / wave + phase); });
    p.setPen(QPen(c, uniform(14, 46)));
    p.drawPath(path);
  }

  // About one bundle per 22 px of height (31 on the background), at least 4. bounded(3, 8)
  // excludes 8, so each bundle has 3 to 7 lines.
  const int bundles = std::max(4, int(area.height() / 22));
  for (int i = 0; i < bundles; ++i) {
    const qreal y0 = uniform(area.top() - 10, area.bottom() + 10);
    const qreal amp = uniform(1.5, 8);
    const qreal wave = uniform(220, 700);
    const qreal phase = uniform(0, 2 * kPi);
    const qreal amp2 = uniform(0, 1.2);
    const qreal wave2 = uniform(90, 220);
    const qreal phase2 = uniform(0, 2 * kPi);
    const qreal drift = uniform(-0.02, 0.02);
    const int lines = int(rng.bounded(3, 8));
    qreal offset = 0;
    // Each line in a bundle sits lower than the last by 1.2–4.5 px, and its main wave grows with
    // k. A shared drift tilts the whole bundle slightly, and a second short wave roughens it.
    for (int k = 0; k < lines; ++k) {
      offset += uniform(1.2, 4.5);
      const qreal growth = 1.0 + k * uniform(0.02, 0.12);
      // The lambda reads offset by reference, which is safe because sampledPath evaluates it at
      // once, before offset changes.
      const QPainterPath path = sampledPath(area, 6, [&](qreal x) {
        return y0 + offset + drift * (x - area.left()) +
               amp * growth * std::sin(2 * kPi * x / wave + phase) +
               amp2 * std::sin(2 * kPi * x / wave2 + phase2);
      });
      // Four in five grain lines are dark; the rest are faint light streaks.
      const bool dark = rng.bounded(5) != 0;
      const QColor c = dark ? QColor(48, 22, 6, int(uniform(22, 70)))
                            : QColor(255, 220, 170, int(uniform(10, 26)));
      p.setPen(QPen(c, uniform(0.5, 2.2)));
      p.drawPath(path);
    }
  }
  p.restore();
}

// Bright and dark stops alternate so that a flat shape reads as polished metal.
QLinearGradient silver(QPointF from, QPointF to) {
  QLinearGradient g(from, to);
  g.setColorAt(0.0, QColor(244, 244, 240));
  g.setColorAt(0.3, QColor(150, 150, 148));
  g.setColorAt(0.55, QColor(232, 232, 228));
  g.setColorAt(0.8, QColor(118, 118, 116));
  g.setColorAt(1.0, QColor(210, 210, 206));
  return g;
}

void lacquer(QPainter& p, const QRectF& r, qreal radius) {
  QLinearGradient body(r.topLeft(), r.bottomRight());
  body.setColorAt(0.0, kLacquerTop);
  body.setColorAt(0.5, QColor(20, 16, 14));
  body.setColorAt(1.0, kLacquerBottom);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(body);
  p.drawRoundedRect(r, radius, radius);
  // The sheen fades out before the middle of the shape and is inset 2 px, leaving the rim as plain
  // lacquer.
  QLinearGradient sheen(r.topLeft(), r.topLeft() + QPointF(r.width() * 0.45, r.height() * 0.5));
  sheen.setColorAt(0.0, QColor(255, 255, 255, 30));
  sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(sheen);
  p.drawRoundedRect(r.adjusted(2, 2, -2, -2), radius - 1, radius - 1);
  p.restore();
}

void metalRim(QPainter& p, const QRectF& r, qreal radius, qreal width) {
  p.save();
  p.setBrush(Qt::NoBrush);
  // A pen is centred on its path, so insetting by half the width keeps the silver stroke inside r.
  // The black hairline just inside it separates rim from lacquer.
  const qreal half = width / 2;
  p.setPen(QPen(QBrush(silver(r.topLeft(), r.bottomRight())), width));
  p.drawRoundedRect(r.adjusted(half, half, -half, -half), radius - half, radius - half);
  p.setPen(QPen(QColor(0, 0, 0, 170), 1));
  const qreal in = width + 0.5;
  p.drawRoundedRect(r.adjusted(in, in, -in, -in), radius - in, radius - in);
  p.restore();
}

// ---- background parts ----------------------------------------------------------------------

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
  // The rule is a lens 4.4 px thick in the middle and tapering to nothing at both ends. Together
  // with the gradient's transparent ends, it fades at the sides.
  QPainterPath lens;
  lens.moveTo(left, y);
  lens.quadTo(mid, y - 2.2, right, y);
  lens.quadTo(mid, y + 2.2, left, y);
  // Each gold part is drawn first as a dark copy 1 px lower, which acts as its shadow.
  p.setBrush(QColor(30, 12, 2, 120));
  p.drawPath(lens.translated(0, 1));
  p.setBrush(rule);
  p.drawPath(lens);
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

// A translucent dark fill with an edge dark at the top left and lit at the bottom right reads as a
// shallow recess in the wood.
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
  p.setClipping(false);
  // The stops at 0.5 and 0.51 switch sharply from clear white to clear black, so the upper half of
  // the bevel is lit and the lower half shaded.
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

void paintSocket(QPainter& p, const QRect& button) {
  // The socket is 2 px larger than the button on each side, so a dark ring shows around the button
  // drawn over it.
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

  // Clipped to the socket, a thick stroke moved 2.5 px down leaves only a dark band along the top
  // inside edge, an inner shadow.
  QPainterPath shape;
  shape.addRoundedRect(socket, kRadius, kRadius);
  p.setClipPath(shape);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 0, 200), 5));
  p.drawRoundedRect(socket.translated(0, 2.5), kRadius, kRadius);
  p.restore();
}

void paintPanel(QPainter& p) {
  // The panel has to enclose every button rect. The rightmost is group 1, column 2: 416 + 96 + 184
  // + 41 = 737 < 752. The lowest is the middle column's position 11: 32 + 528 + 33 = 593 < 606.
  const QRectF panel(404, 22, 348, 584);
  constexpr qreal kRadius = 14;
  softShadow(p, panel, kRadius, 8, 150);
  lacquer(p, panel, kRadius);
  metalRim(p, panel, kRadius, 2.4);
  for (int i = 0; i < kButtonCount; ++i) paintSocket(p, buttonRect(i));
}

// An accordion bellows seen from the front: two end boards with pleats between them.
// Opening bellows fan out towards the bottom; closing ones are squeezed narrow.
void paintBellows(QPainter& p, const QRectF& area, bool opening) {
  const qreal cx = area.center().x();
  const qreal cy = area.center().y();
  const qreal top = area.top() + 2;
  const qreal bottom = area.bottom() - 2;
  const qreal halfTop = opening ? 26 : 11;
  const qreal halfBottom = opening ? 44 : 11;
  const int pleats = opening ? 8 : 8;
  constexpr qreal kBoard = 7;
  constexpr qreal kFold = 2.5;
  const QColor light(244, 234, 208);

  // Maps t from 0 to 1 across the upper or lower half-width, so t = 0.5 is the centre line for
  // both edges.
  auto at = [&](qreal t, bool upper) {
    const qreal half = upper ? halfTop : halfBottom;
    return -half + 2 * half * t;
  };

  // The shadow is the whole outline, boards included, at 45 % opacity and shifted 0.6 px right and
  // 1.2 px down.
  p.save();
  p.translate(0.6, 1.2);
  p.setOpacity(0.45);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 8, 0));
  p.drawPolygon(QPolygonF{QPointF(cx - halfTop - kBoard, top), QPointF(cx + halfTop + kBoard, top),
                          QPointF(cx + halfBottom + kBoard, bottom),
                          QPointF(cx - halfBottom - kBoard, bottom)});
  p.restore();

  p.save();
  QPolygonF body;
  // The top edge runs left to right and the bottom edge back right to left, giving one closed
  // outline. Odd vertices are pushed in by kFold, which zigzags both edges like pleats.
  for (int k = 0; k <= pleats; ++k) {
    const qreal t = qreal(k) / pleats;
    body << QPointF(cx + at(t, true), top + (k % 2 ? kFold : 0));
  }
  for (int k = pleats; k >= 0; --k) {
    const qreal t = qreal(k) / pleats;
    body << QPointF(cx + at(t, false), bottom - (k % 2 ? kFold : 0));
  }
  QLinearGradient cloth(QPointF(cx, top), QPointF(cx, bottom));
  cloth.setColorAt(0.0, QColor(150, 40, 34));
  cloth.setColorAt(1.0, QColor(88, 18, 16));
  p.setPen(QPen(QColor(30, 6, 4), 0.8));
  p.setBrush(cloth);
  p.drawPolygon(body);
  // Inner fold lines alternate dark and light, so neighbouring pleats read as faces turned away
  // from and towards the light.
  for (int k = 1; k < pleats; ++k) {
    const qreal t = qreal(k) / pleats;
    const QPointF a(cx + at(t, true), top + (k % 2 ? kFold : 0));
    const QPointF b(cx + at(t, false), bottom - (k % 2 ? kFold : 0));
    p.setPen(QPen(k % 2 ? QColor(40, 8, 6, 220) : QColor(250, 236, 214, 200), 1.1));
    p.drawLine(a, b);
  }
  for (int side : {-1, 1}) {
    // Each board is a band kBoard wide outside the cloth. It reaches 1.5 px past the top and
    // bottom so it covers the ends of the pleats.
    const QPolygonF board{QPointF(cx + side * halfTop, top - 1.5),
                          QPointF(cx + side * (halfTop + kBoard), top - 1.5),
                          QPointF(cx + side * (halfBottom + kBoard), bottom + 1.5),
                          QPointF(cx + side * halfBottom, bottom + 1.5)};
    QLinearGradient boardFace(board.boundingRect().topLeft(), board.boundingRect().topRight());
    boardFace.setColorAt(0.0, QColor(36, 30, 26));
    boardFace.setColorAt(0.5, QColor(70, 60, 52));
    boardFace.setColorAt(1.0, QColor(24, 20, 18));
    p.setPen(QPen(light, 1));
    p.setBrush(boardFace);
    p.drawPolygon(board);
  }

  // boardMid is the outer edge of a board at mid-height. Opening arrows start 6 px outside it and
  // point away; closing arrows start 46 px out and end 6 px from it.
  const qreal boardMid = (halfTop + halfBottom) / 2 + kBoard;
  const QColor shadow(20, 8, 0, 140);
  auto lightArrow = [&](QPointF from, QPointF to) {
    arrow(p, from + QPointF(0.6, 1.2), to + QPointF(0.6, 1.2), 2.6, shadow);
    arrow(p, from, to, 2.6, light);
  };
  if (opening) {
    lightArrow(QPointF(cx - boardMid - 6, cy), QPointF(cx - boardMid - 34, cy));
    lightArrow(QPointF(cx + boardMid + 6, cy), QPointF(cx + boardMid + 34, cy));
  } else {
    lightArrow(QPointF(cx - boardMid - 46, cy), QPointF(cx - boardMid - 6, cy));
    lightArrow(QPointF(cx + boardMid + 46, cy), QPointF(cx + boardMid + 6, cy));
  }
  p.restore();
}

// The offset radial gradient lights the head from the top left; the diagonal line is the slot.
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

// Layers run outward in: a silver plate with a screw 5 px in from each corner, a recess 9 px in,
// the dark green screen, faint scan lines every 3 px, an inner shadow along the top and a slanted
// reflection over the upper part.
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
  p.setClipPath(glass);
  p.setPen(QPen(QColor(80, 200, 120, 10), 1));
  for (qreal y = bezel.top() + 1.5; y < bezel.bottom(); y += 3)
    p.drawLine(QPointF(bezel.left(), y), QPointF(bezel.right(), y));
  p.setPen(QPen(QColor(0, 0, 0, 190), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(bezel.translated(0, 2), 4, 4);
  QLinearGradient reflection(bezel.topLeft(), bezel.topLeft() + QPointF(0, bezel.height() * 0.5));
  reflection.setColorAt(0.0, QColor(255, 255, 255, 22));
  reflection.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setPen(Qt::NoPen);
  p.setBrush(reflection);
  // The reflection's lower edge falls from 42 % of the height on the left to 18 % on the right,
  // which gives it a slant.
  p.drawPolygon(QPolygonF{bezel.topLeft(), bezel.topRight(),
                          QPointF(bezel.right(), bezel.top() + bezel.height() * 0.18),
                          QPointF(bezel.left(), bezel.top() + bezel.height() * 0.42)});
  p.restore();
}

QPixmap renderBackground() {
  // The flat fill sits under the wood texture; the parts are then painted back to front.
  QPixmap pixmap(kBackgroundSize);
  pixmap.fill(kWood);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  const QRectF whole(QPointF(0, 0), QSizeF(kBackgroundSize));
  paintWood(p, whole, kWindowWoodSeed, kWood);

  // The vignette is clear out to 60 % of its 806 px radius and darkens only towards the far
  // corners.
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
  paintBellows(p, QRectF(594, 618, 170, 32), false);
  paintDisplay(p, QRectF(1010, 460, 260, 140));
  return pixmap;
}

// ---- keys ----------------------------------------------------------------------------------

// A raised key filling `size`; returns the centre of its face, where the glyph goes.
QPointF paintKey(QPainter& p, QSizeF size, Face face) {
  const QRectF outer(0.5, 0.5, size.width() - 1, size.height() - 1);
  const qreal radius = std::min(5.5, size.height() / 4);
  const bool ivory = face == Face::Ivory;
  p.save();
  QLinearGradient bevel(outer.topLeft(), outer.bottomLeft());
  bevel.setColorAt(0.0, ivory ? QColor(255, 253, 246) : QColor(120, 112, 104));
  bevel.setColorAt(0.5, ivory ? QColor(226, 216, 194) : QColor(52, 46, 42));
  bevel.setColorAt(1.0, ivory ? QColor(150, 132, 104) : QColor(8, 6, 6));
  p.setPen(QPen(ivory ? QColor(92, 70, 48) : QColor(0, 0, 0), 1));
  p.setBrush(bevel);
  p.drawRoundedRect(outer, radius, radius);

  const QRectF top = outer.adjusted(1.8, 1.3, -1.8, -2.6);
  QLinearGradient faceGradient(top.topLeft(), top.bottomLeft());
  faceGradient.setColorAt(0.0, ivory ? QColor(250, 245, 232) : QColor(62, 56, 52));
  faceGradient.setColorAt(1.0, ivory ? QColor(228, 218, 196) : QColor(26, 23, 21));
  p.setPen(Qt::NoPen);
  p.setBrush(faceGradient);
  p.drawRoundedRect(top, radius - 1.5, radius - 1.5);

  QLinearGradient gloss(top.topLeft(), QPointF(top.left(), top.center().y()));
  gloss.setColorAt(0.0, QColor(255, 255, 255, ivory ? 150 : 40));
  gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
  p.setBrush(gloss);
  // The gloss covers only the upper half of the face.
  p.drawRoundedRect(top.adjusted(1, 0.5, -1, -top.height() / 2), radius - 2, radius - 2);
  p.restore();
  return top.center();
}

// A lit LED adds a soft green glow of radius 6 around its 2.5 px lens.
void paintLed(QPainter& p, QPointF c, bool lit) {
  p.save();
  if (lit) {
    QRadialGradient glow(c, 6);
    glow.setColorAt(0.0, QColor(120, 255, 120, 150));
    glow.setColorAt(1.0, QColor(120, 255, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 6, 6);
  }
  QRadialGradient lens(c - QPointF(0.8, 0.8), 3);
  lens.setColorAt(0.0, lit ? QColor(220, 255, 210) : QColor(70, 90, 64));
  lens.setColorAt(0.5, lit ? QColor(60, 230, 70) : QColor(30, 52, 30));
  lens.setColorAt(1.0, lit ? QColor(20, 130, 30) : QColor(14, 26, 14));
  p.setPen(QPen(QColor(0, 0, 0, 200), 0.7));
  p.setBrush(lens);
  p.drawEllipse(c, 2.5, 2.5);
  p.restore();
}

// ---- glyphs (drawn around a centre point) --------------------------------------------------

void glyphModeSingle(QPainter& p, QPointF c, const QColor& ink) {
  QPainterPath path;
  // The arc's rectangle spans x −15 to −3 and ends at the baseline, so its start angle of 270° is
  // the point (c.x − 9, base) the line has reached. The full 360° loop therefore joins the line
  // with no connecting segment, and the path then continues right to the arrow head.
  const qreal base = c.y() + 4.5;
  path.moveTo(c.x() - 21, base);
  path.lineTo(c.x() - 9, base);
  path.arcTo(QRectF(c.x() - 15, base - 12, 12, 12), 270, 360);
  path.lineTo(c.x() + 14, base);
  curvedArrow(p, path, 1.8, ink);
  p.save();
  p.setPen(roundPen(ink, 2.2));
  // The upright bar just past the head marks where single play stops.
  p.drawLine(QPointF(c.x() + 18, base - 6), QPointF(c.x() + 18, base + 4));
  p.restore();
}

void glyphModeRepeat(QPainter& p, QPointF c, const QColor& ink) {
  arrow(p, c + QPointF(-14, -3.5), c + QPointF(14, -3.5), 1.8, ink);
  arrow(p, c + QPointF(14, 4), c + QPointF(-14, 4), 1.8, ink);
}

// The two bars are 4 px wide and 3 px apart, centred on c: −5.5 to −1.5 and 1.5 to 5.5.
void glyphPauseBars(QPainter& p, QPointF c, qreal height, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(c.x() - 5.5, c.y() - height / 2, 4, height), 0.8, 0.8);
  p.drawRoundedRect(QRectF(c.x() + 1.5, c.y() - height / 2, 4, height), 0.8, 0.8);
  p.restore();
}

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
  // Two rows of six keys, the lower row shifted 1.2 px right like a keyboard's stagger, with a
  // space bar below.
  for (int row = 0; row < 2; ++row)
    for (int k = 0; k < 6; ++k)
      p.drawRect(QRectF(c.x() - 11.6 + 4 * k + row * 1.2, c.y() - 5 + row * 3.6, 2.4, 2.2));
  p.drawRect(QRectF(c.x() - 7, c.y() + 3.2, 14, 2));
  p.restore();
}

void glyphEditor(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(roundPen(ink, 1.6));
  p.drawLine(c + QPointF(-16, -5), c + QPointF(2, -5));
  p.drawLine(c + QPointF(-16, 0), c + QPointF(-3, 0));
  p.drawLine(c + QPointF(-16, 5), c + QPointF(-8, 5));
  // The pencil is drawn in its own frame, rotated −40° about a point right of the text lines:
  // amber body, eraser at +x, a wooden cone and a graphite point at −x.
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

void glyphRecordDot(QPainter& p, QPointF c, qreal radius, bool glowing) {
  p.save();
  p.setPen(Qt::NoPen);
  // Recording adds a halo out to twice the radius and a bright ring just outside the dot; idle
  // shows only a dull dot.
  if (glowing) {
    QRadialGradient glow(c, radius * 2);
    glow.setColorAt(0.45, QColor(255, 70, 50, 170));
    glow.setColorAt(1.0, QColor(255, 70, 50, 0));
    p.setBrush(glow);
    p.drawEllipse(c, radius * 2, radius * 2);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 140, 120, 220), 1.2));
    p.drawEllipse(c, radius + 2.2, radius + 2.2);
    p.setPen(Qt::NoPen);
  }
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

// Three shaded buttons stacked spacing apart, centred on c, stand for a chord.
void glyphChord(QPainter& p, QPointF c, qreal spacing, const QColor& ink) {
  p.save();
  for (int k = -1; k <= 1; ++k) {
    const QPointF centre = c + QPointF(0, k * spacing);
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
  // Qt measures a dash pattern in pen widths, so at width 2 this draws 3 px dashes with 4 px gaps.
  pen.setDashPattern({1.5, 2});
  p.setPen(pen);
  p.drawLine(QPointF(x0, y), QPointF(x1, y));
  p.restore();
}

// Colour of the existing rows in the step-list glyphs, in contrast with the ink of the row being
// acted on.
const QColor kFaded{120, 100, 84};

// Coordinates are absolute in the 73×57 key rather than around its centre: a chord on the left,
// four existing rows, a dashed new row at the bottom and a curved arrow from the chord to that
// row.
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

// The middle row is highlighted in amber and the chord's arrow points straight at it, which shows
// the chord replacing it.
void glyphStoreReplace(QPainter& p, const QColor& ink) {
  glyphChord(p, QPointF(12, 26), 7.5, ink);
  rowLine(p, 34, 62, 12, kFaded);
  highlightRow(p, QRectF(31, 21, 34, 10));
  rowLine(p, 35, 61, 26, ink);
  rowLine(p, 34, 62, 40, kFaded);
  arrow(p, QPointF(18, 26), QPointF(31, 26), 2, kGreen);
}

// The dashed row sits in a gap between two pairs of rows, with a short upright caret at its left
// end marking the insertion point.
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

// Absolute coordinates for the 57×29 key: a curved arrow from the top row loops down into the
// highlighted row below it.
void glyphGestureReplace(QPainter& p, const QColor& ink) {
  rowLine(p, 26, 48, 8.5, kFaded);
  highlightRow(p, QRectF(23, 14, 28, 9));
  rowLine(p, 27, 47, 18.5, ink);
  QPainterPath path;
  path.moveTo(20, 8.5);
  path.cubicTo(8, 8.5, 8, 18.5, 21, 18.5);
  curvedArrow(p, path, 1.8, kGreen);
}

// A dashed row between two existing rows, with a straight arrow pointing into it.
void glyphGestureInsert(QPainter& p, const QColor& ink) {
  Q_UNUSED(ink);
  rowLine(p, 24, 48, 7.5, kFaded);
  rowLine(p, 24, 48, 20.5, kFaded);
  dashedRow(p, 26, 48, 14, kGreen);
  arrow(p, QPointF(8, 14), QPointF(22, 14), 2, kGreen);
}

// The middle, thicker row is the one deleted; a red cross to its right marks it.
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
  // drawArc takes sixteenths of a degree, so each arc spans −45° to +45°, opening to the right of
  // the bars like sound waves.
  for (qreal r : {5.0, 9.0, 13.0})
    p.drawArc(QRectF(o.x() - r, o.y() - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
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

// Pause bars on the left, a speaker in the middle and a small red cross in front of it for
// silence.
void glyphPauseMute(QPainter& p, QPointF c, const QColor& ink) {
  glyphPauseBars(p, c + QPointF(-12, 0), 13, ink);
  glyphSpeaker(p, c + QPointF(4, 0), ink);
  glyphCross(p, c + QPointF(14, 0), 3.2, 1.8, kRed);
}

void glyphAccordion(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  constexpr int kPleats = 8;
  // A pleated body 22 px wide between two 7 px end boards; the four ivory dots on the right board
  // are the buttons.
  const qreal left = c.x() - 11;
  const qreal right = c.x() + 11;
  QPolygonF body;
  for (int k = 0; k <= kPleats; ++k)
    body << QPointF(left + (right - left) * k / kPleats, c.y() - 7 + (k % 2 ? 1.5 : 0));
  for (int k = kPleats; k >= 0; --k)
    body << QPointF(left + (right - left) * k / kPleats, c.y() + 7 - (k % 2 ? 1.5 : 0));
  p.setPen(QPen(ink, 0.8));
  p.setBrush(QColor(160, 40, 34));
  p.drawPolygon(body);
  for (int k = 1; k < kPleats; ++k) {
    const qreal x = left + (right - left) * k / kPleats;
    p.setPen(QPen(k % 2 ? QColor(60, 10, 8) : QColor(255, 236, 214), 0.9));
    p.drawLine(QPointF(x, c.y() - 6), QPointF(x, c.y() + 6));
  }
  p.setPen(QPen(ink, 0.8));
  p.setBrush(ink);
  p.drawRoundedRect(QRectF(c.x() - 18, c.y() - 9, 7, 18), 1.5, 1.5);
  p.drawRoundedRect(QRectF(c.x() + 11, c.y() - 9, 7, 18), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kIvory);
  for (int k = 0; k < 4; ++k) p.drawEllipse(QPointF(c.x() + 14.5, c.y() - 5.5 + 3.7 * k), 1.3, 1.3);
  p.restore();
}

void glyphPlusMinus(QPainter& p, QPointF c, qreal half, qreal width, bool plus,
                    const QColor& colour) {
  p.save();
  p.setPen(roundPen(colour, width));
  p.drawLine(c + QPointF(-half, 0), c + QPointF(half, 0));
  // Minus is the single horizontal stroke; plus adds the vertical one.
  if (plus) p.drawLine(c + QPointF(0, -half), c + QPointF(0, half));
  p.restore();
}

void glyphSave(QPainter& p, QPointF c) {
  p.save();
  const QRectF body(c.x() - 11, c.y() - 11, 22, 22);
  // Goes clockwise from the top left. The top-right corner is cut off diagonally by 4 px and the
  // other three are rounded by quadTo curves with a 2 px radius.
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
  // The silver shutter sits at the top edge, its dark slot offset right; the ivory label with two
  // ruled lines sits in the lower half.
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

// A sheet with its top-right corner folded over and a green badge at its lower right. The white
// plus is drawn after restore because glyphPlusMinus saves and sets its own pen.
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
  p.restore();
  glyphPlusMinus(p, badge, 3.2, 1.8, true, Qt::white);
}

// Two chevrons 6 px apart; dir flips both their offsets from c and their depth, so the pair points
// right or left.
void glyphChevrons(QPainter& p, QPointF c, bool right, const QColor& ink, qreal half = 5.5) {
  const qreal dir = right ? 1 : -1;
  const qreal depth = 5.5 * dir;
  chevron(p, c + QPointF(dir * 1, 0), depth, half, ink, 2.2);
  chevron(p, c + QPointF(dir * 7, 0), depth, half, ink, 2.2);
}

void glyphNote(QPainter& p, QPointF c, const QColor& ink) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(ink);
  // The note head is an ellipse tilted −22° in its own frame. The stem and flag are drawn in the
  // unrotated frame, from just right of the head.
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

// Text is filled as a path centred on its glyph outlines, so it lines up with the drawn glyphs
// around the same centre.
void glyphText(QPainter& p, const QString& text, QPointF c, int pixelSize, const QColor& colour) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(centredText(text, uiFont(pixelSize, true), c));
  p.restore();
}

void glyphLoopArrow(QPainter& p, QPointF c, qreal r, const QColor& ink) {
  QPainterPath path;
  // The arc starts at 120° and sweeps 280° clockwise, leaving an 80° gap where the arrow head
  // lands.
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
  // Three ribs that narrow slightly towards the bottom follow the tapering bin.
  for (qreal x : {-2.3, 0.0, 2.3}) p.drawLine(c + QPointF(x * 1.05, -1.5), c + QPointF(x * 0.9, 6));
  p.restore();
}

// ---- flags, medallion, cards, icon ---------------------------------------------------------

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
  // Widths are in thirtieths of the height. On the 20 px flag one unit is 0.67 px, so the white
  // diagonals are 4 px wide and the red upright of the cross 4 px.
  const qreal unitLength = r.height() / 30;
  p.fillRect(r, blue);
  const QPointF c = r.center();
  p.save();
  p.setClipRect(r);
  const std::array<QPointF, 4> corners{r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
  p.setPen(QPen(Qt::white, 6 * unitLength, Qt::SolidLine, Qt::FlatCap));
  // The diagonals are extended 10 % past each corner, so their flat caps fall outside the clip and
  // leave no gap at the corners.
  for (QPointF corner : corners) p.drawLine(c, corner + (corner - c) * 0.1);
  // The thin red diagonals are offset to one side, turning around the centre.
  p.setPen(QPen(red, 2 * unitLength, Qt::SolidLine, Qt::FlatCap));
  for (QPointF corner : corners) {
    const QPointF d = unit(corner - c);
    // Each red diagonal is shifted one unit at right angles to its own direction. It is clipped to
    // the rectangle between the centre and its corner, so it stays inside its own quarter.
    const QPointF offset = QPointF(d.y(), -d.x()) * unitLength;
    p.save();
    p.setClipRect(QRectF(c, corner).normalized(), Qt::IntersectClip);
    p.drawLine(c + offset, corner + offset + (corner - c) * 0.1);
    p.restore();
  }
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  // The white cross (10 units) and then the red cross (6 units) go over the diagonals and hide
  // where they meet at the centre.
  p.drawRect(QRectF(c.x() - 5 * unitLength, r.top(), 10 * unitLength, r.height()));
  p.drawRect(QRectF(r.left(), c.y() - 5 * unitLength, r.width(), 10 * unitLength));
  p.setBrush(red);
  p.drawRect(QRectF(c.x() - 3 * unitLength, r.top(), 6 * unitLength, r.height()));
  p.drawRect(QRectF(r.left(), c.y() - 3 * unitLength, r.width(), 6 * unitLength));
  p.restore();
}

void paintFlag(QPainter& p, QSizeF size, Art art) {
  const QRectF r(QPointF(0, 0), size);
  p.save();
  // Only the union flag's diagonals are antialiased; the band flags are filled without it.
  // Antialiasing is then turned back on for the sheen and border.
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

void paintMedallion(QPainter& p, QSizeF size) {
  const QPointF c(size.width() / 2, size.height() / 2);
  // The 0.8 px margin keeps the outline's pen inside the pixmap.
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
    p.drawArc(QRectF(c.x() + o.x() - inner, c.y() + o.y() - inner, 2 * inner, 2 * inner), 45 * 16,
              270 * 16);
  }
  p.restore();
}

void paintSplash(QPainter& p, QSizeF size) {
  const QRectF card(QPointF(0, 0), size);
  QPainterPath shape;
  shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
  p.save();
  // The wood is clipped to the rounded card, so the corners of the pixmap stay transparent.
  p.setClipPath(shape);
  paintWood(p, card, kSplashWoodSeed, QColor(128, 78, 40));
  p.restore();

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
  p.setPen(QPen(QColor(20, 8, 0, 200), 1));
  p.drawRoundedRect(inner.adjusted(-0.5, -0.5, 0.5, 0.5), 7.5, 7.5);
  p.restore();

  // The title is fitted to the full card width and centred, with its height limited to 50 px.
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
  // The subtitle is also fitted: it shrinks to 12 px high or to the card width less 80 px,
  // whichever is tighter.
  const QPainterPath subtitle =
      fittedText(QStringLiteral("Practice instrument for the diatonic button accordion"),
                 uiFont(13, false), QRectF(40, 85, size.width() - 80, 12), Qt::AlignHCenter);
  p.drawPath(subtitle);
  p.restore();

  // A row of mother-of-pearl buttons, staggered like the instrument's middle row.
  constexpr int kButtons = 9;
  constexpr qreal kPitch = 22;
  // Centres the nine buttons: on the 425 px card the first is at 212.5 − 88 = 124.5. Every second
  // button sits 4 px lower.
  const qreal first = size.width() / 2 - kPitch * (kButtons - 1) / 2;
  p.save();
  for (int k = 0; k < kButtons; ++k) {
    const QPointF c(first + k * kPitch, 119 + (k % 2 ? 4 : 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 160));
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

// ---- help panels ---------------------------------------------------------------------------

constexpr int kHelpMargin = 9;
// Text starts at y 24, below the title baseline at 15 and the rule at 19.5. paintParagraph adds
// the gaps between paragraphs and between pictograms.
constexpr int kHelpTextPixels = 10;
constexpr int kHelpTitlePixels = 13;
constexpr int kHelpTextTop = 24;
constexpr int kParagraphGap = 2;
constexpr int kPictogramGap = 2;
constexpr QColor kHelpInk{58, 34, 14};

// Twenty-six faint blots from a fixed seed give every panel the same stains, and a radial
// darkening ages the edges. The border is drawn after clipping is turned off, so it is not cut in
// half.
void paintParchment(QPainter& p, QSizeF size) {
  const QRectF sheet = QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5);
  p.save();
  QLinearGradient paper(sheet.topLeft(), sheet.bottomRight());
  paper.setColorAt(0.0, QColor(246, 236, 206));
  paper.setColorAt(1.0, QColor(232, 214, 172));
  p.setPen(Qt::NoPen);
  p.setBrush(paper);
  p.drawRoundedRect(sheet, 6, 6);

  QPainterPath shape;
  shape.addRoundedRect(sheet, 6, 6);
  p.setClipPath(shape);
  QRandomGenerator rng(kParchmentSeed);
  for (int i = 0; i < 26; ++i) {
    const QPointF c(rng.generateDouble() * size.width(), rng.generateDouble() * size.height());
    const qreal r = 6 + rng.generateDouble() * 26;
    QRadialGradient blot(c, r);
    blot.setColorAt(0.0, QColor(150, 110, 50, int(6 + rng.bounded(10))));
    blot.setColorAt(1.0, QColor(150, 110, 50, 0));
    p.setBrush(blot);
    p.drawEllipse(c, r, r);
  }
  QRadialGradient age(sheet.center(), std::max(size.width(), size.height()) * 0.72);
  age.setColorAt(0.65, QColor(120, 80, 30, 0));
  age.setColorAt(1.0, QColor(120, 80, 30, 80));
  p.setBrush(age);
  p.drawRect(sheet);
  p.setClipping(false);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(150, 112, 60), 1));
  p.drawRoundedRect(sheet, 6, 6);
  p.restore();
}

// The editor's buttons, drawn small inside the help text.
enum class Pictogram {
  Store,
  PauseRing,
  PauseMute,
  Minus,
  Instrument,
  Plus,
  Insert,
  Delete,
  Play,
  Stop,
  Save,
  New
};

// Where a button's glyph lies in the space it is drawn in, and how tall it shows in the text.
struct PictogramShape {
  QRectF extent;
  qreal height;
};

// Store and Insert draw at absolute positions inside their key, so their extents are in key
// coordinates. The others are drawn around the origin, so their extents straddle it.
PictogramShape pictogramShape(Pictogram pictogram) {
  switch (pictogram) {
    case Pictogram::Store:
      return {QRectF(9, 8, 55, 38), 15};
    case Pictogram::PauseRing:
      return {QRectF(-16, -10, 28, 20), 12};
    case Pictogram::PauseMute:
      return {QRectF(-18, -8, 37, 16), 11};
    case Pictogram::Minus:
    case Pictogram::Plus:
      return {QRectF(-9, -9, 18, 18), 11};
    case Pictogram::Instrument:
      return {QRectF(-18.5, -9.5, 37, 19), 11};
    case Pictogram::Insert:
      return {QRectF(7, 5, 42, 18), 11};
    case Pictogram::Delete:
      return {QRectF(-19, -7, 38, 15), 10};
    case Pictogram::Play:
      return {QRectF(-7, -9, 16, 18), 11};
    case Pictogram::Stop:
      return {QRectF(-8, -8, 16, 16), 10};
    case Pictogram::Save:
      return {QRectF(-12, -12, 24, 24), 12};
    case Pictogram::New:
      return {QRectF(-9, -12, 24.5, 25), 12};
  }
  return {};
}

// Each glyph is drawn at the origin. paintPictogram has already moved and scaled the painter so
// that the extent lands where it should.
void drawPictogramGlyph(QPainter& p, Pictogram pictogram) {
  const QPointF c(0, 0);
  switch (pictogram) {
    case Pictogram::Store:
      glyphStoreAppend(p, QSizeF(artSize(Art::StoreAppend)), kInk);
      break;
    case Pictogram::PauseRing:
      glyphPauseRing(p, c, kInk);
      break;
    case Pictogram::PauseMute:
      glyphPauseMute(p, c, kInk);
      break;
    case Pictogram::Minus:
    case Pictogram::Plus:
      glyphPlusMinus(p, c, 5.5, 2.4, pictogram == Pictogram::Plus, kInk);
      break;
    case Pictogram::Instrument:
      glyphAccordion(p, c, kInk);
      break;
    case Pictogram::Insert:
      glyphGestureInsert(p, kInk);
      break;
    case Pictogram::Delete:
      glyphDeleteRow(p, c, kInk);
      break;
    case Pictogram::Play:
      glyphPlay(p, c);
      break;
    case Pictogram::Stop:
      glyphStopSquare(p, c, 13, kInk);
      break;
    case Pictogram::Save:
      glyphSave(p, c);
      break;
    case Pictogram::New:
      glyphNewRecord(p, c, kInk);
      break;
  }
}

int pictogramWidth(Pictogram pictogram) {
  const PictogramShape shape = pictogramShape(pictogram);
  // The width is scaled to the target height and rounded up: Store gives 55 × 15 / 38 = 21.7, so
  // 22 px.
  return int(std::ceil(shape.extent.width() * shape.height / shape.extent.height()));
}

void paintPictogram(QPainter& p, Pictogram pictogram, QPointF centre) {
  const PictogramShape shape = pictogramShape(pictogram);
  // Store scales by 15 / 38 = 0.39, below 0.5, so it gets a second pass shifted by 0.35 / 0.39 ≈
  // 0.89 glyph units, which is 0.35 px on screen.
  const qreal scale = shape.height / shape.extent.height();
  p.save();
  p.translate(centre);
  p.scale(scale, scale);
  p.translate(-shape.extent.center());
  drawPictogramGlyph(p, pictogram);
  // Strokes made for a 73-pixel button fade below half size; a second, slightly shifted pass
  // gives them back some weight.
  if (scale < 0.5) {
    p.translate(0.35 / scale, 0.35 / scale);
    drawPictogramGlyph(p, pictogram);
  }
  p.restore();
}

// Matching is exact and case-sensitive. An unknown name gives nothing, and splitWords then stores
// an empty text piece that takes no width and draws nothing.
std::optional<Pictogram> pictogramNamed(QStringView name) {
  static const std::map<QString, Pictogram> kNames{
      {QStringLiteral("store"), Pictogram::Store},
      {QStringLiteral("ring"), Pictogram::PauseRing},
      {QStringLiteral("mute"), Pictogram::PauseMute},
      {QStringLiteral("minus"), Pictogram::Minus},
      {QStringLiteral("instrument"), Pictogram::Instrument},
      {QStringLiteral("plus"), Pictogram::Plus},
      {QStringLiteral("insert"), Pictogram::Insert},
      {QStringLiteral("delete"), Pictogram::Delete},
      {QStringLiteral("play"), Pictogram::Play},
      {QStringLiteral("stop"), Pictogram::Stop},
      {QStringLiteral("save"), Pictogram::Save},
      {QStringLiteral("new"), Pictogram::New}};
  const auto found = kNames.find(name.toString());
  if (found == kNames.end()) return std::nullopt;
  return found->second;
}

// A run of text or one pictogram; the pieces of a word sit together without spaces.
struct Piece {
  QString text;
  std::optional<Pictogram> pictogram;
};
using Word = std::vector<Piece>;

// Splits a paragraph at spaces; "{name}" inside it stands for a pictogram.
std::vector<Word> splitWords(const QString& paragraph) {
  std::vector<Word> words;
  for (const QString& chunk : paragraph.split(u' ', Qt::SkipEmptyParts)) {
    Word word;
    qsizetype at = 0;
    while (at < chunk.size()) {
      const qsizetype open = chunk.indexOf(u'{', at);
      const qsizetype close = open < 0 ? -1 : chunk.indexOf(u'}', open);
      if (close < 0) {
        word.push_back({chunk.mid(at), std::nullopt});
        break;
      }
      if (open > at) word.push_back({chunk.mid(at, open - at), std::nullopt});
      word.push_back(
          {QString(), pictogramNamed(QStringView(chunk).mid(open + 1, close - open - 1))});
      at = close + 1;
    }
    // A pictogram stays on the line of the word that names or follows it.
    const bool afterPictogram =
        !words.empty() && std::all_of(words.back().begin(), words.back().end(),
                                      [](const Piece& piece) { return piece.pictogram; });
    if (afterPictogram) {
      words.back().push_back({QStringLiteral("\u00A0"), std::nullopt});
      words.back().insert(words.back().end(), word.begin(), word.end());
    } else {
      words.push_back(std::move(word));
    }
  }
  return words;
}

// Space between two pieces of one word: a little between pictograms and whatever touches them.
int pieceGap(const Piece& before, const Piece& after) {
  if (before.pictogram && after.pictogram) return kPictogramGap;
  if (before.pictogram || after.pictogram) return 1;
  return 0;
}

int pieceWidth(const Piece& piece, const QFontMetrics& metrics) {
  return piece.pictogram ? pictogramWidth(*piece.pictogram) : metrics.horizontalAdvance(piece.text);
}

// A word that starts with a pictogram keeps a pixel more from the word before it.
int wordLead(const Word& word) {
  return !word.empty() && word.front().pictogram ? 1 : 0;
}

// Adds up the lead, the gaps and the piece widths, the same steps paintParagraph uses to advance
// x. wrapWords always counts the lead, while paintParagraph adds it only when the word is not
// first on its line.
int wordWidth(const Word& word, const QFontMetrics& metrics) {
  int width = wordLead(word);
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i > 0) width += pieceGap(word[i - 1], word[i]);
    width += pieceWidth(word[i], metrics);
  }
  return width;
}

bool hasPictogram(const Word& word) {
  return std::any_of(word.begin(), word.end(), [](const Piece& piece) { return piece.pictogram; });
}

// Points into the words vector built by paintParagraph, which lives until every line is painted.
struct Line {
  std::vector<const Word*> words;
  int height = 0;
};

// Fills lines greedily. A line starts empty only when it is new, so a word wider than width still
// goes alone on a line instead of looping. A line is as tall as the font's line spacing, or as its
// tallest pictogram's height + 1 (Store: 16 px), whichever is more.
std::vector<Line> wrapWords(const std::vector<Word>& words, const QFontMetrics& metrics,
                            int width) {
  const int space = metrics.horizontalAdvance(u' ');
  std::vector<Line> lines;
  int used = 0;
  for (const Word& word : words) {
    const int w = wordWidth(word, metrics);
    if (lines.empty() || (!lines.back().words.empty() && used + space + w > width)) {
      lines.emplace_back();
      lines.back().height = metrics.lineSpacing();
      used = 0;
    } else {
      used += space;
    }
    lines.back().words.push_back(&word);
    used += w;
    if (hasPictogram(word)) {
      for (const Piece& piece : word) {
        if (!piece.pictogram) continue;
        const int tall = int(std::ceil(pictogramShape(*piece.pictogram).height)) + 1;
        lines.back().height = std::max(lines.back().height, tall);
      }
    }
  }
  return lines;
}

// Paints a paragraph from `top` and returns where the next one may start.
int paintParagraph(QPainter& p, const QString& paragraph, const QFont& font, int left, int top,
                   int width) {
  const QFontMetrics metrics(font);
  const std::vector<Word> words = splitWords(paragraph);
  const int space = metrics.horizontalAdvance(u' ');
  int y = top;
  p.setFont(font);
  for (const Line& line : wrapWords(words, metrics, width)) {
    // Text and pictograms share a middle line, half a capital's height above the baseline.
    const qreal middle = y + line.height / 2.0;
    const int baseline = int(std::lround(middle + metrics.capHeight() / 2.0));
    int x = left;
    for (const Word* word : line.words) {
      if (x > left) x += wordLead(*word);
      for (std::size_t i = 0; i < word->size(); ++i) {
        const Piece& piece = (*word)[i];
        if (i > 0) x += pieceGap((*word)[i - 1], piece);
        if (piece.pictogram) {
          const int w = pictogramWidth(*piece.pictogram);
          paintPictogram(p, *piece.pictogram, QPointF(x + w / 2.0, std::round(middle)));
        } else {
          p.setPen(kHelpInk);
          p.drawText(QPoint(x, baseline), piece.text);
        }
        x += pieceWidth(piece, metrics);
      }
      // After each word x moves by one space width, matching the space wrapWords counted between
      // words.
      x += space;
    }
    y += line.height;
  }
  return y + kParagraphGap;
}

QFont helpTextFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
  font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
  // DejaVu's condensed face: a larger size for the same width.
  font.setStretch(QFont::SemiCondensed);
  font.setPixelSize(kHelpTextPixels);
  return font;
}

QFont helpTitleFont() {
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")});
  font.setStyleHint(QFont::Serif, QFont::PreferAntialias);
  font.setPixelSize(kHelpTitlePixels);
  font.setBold(true);
  return font;
}

struct HelpPage {
  QString title;
  QStringList paragraphs;
};

HelpPage helpPage(int panel, const QString& language) {
  const bool first = panel != 2;
  if (language == u"eng") {
    if (first)
      return {QStringLiteral("Building steps"),
              {QStringLiteral("Click up to four accordion buttons: they sound, turn orange and "
                              "form a chord, shown above the step list."),
               QStringLiteral("{store} The store button adds the chord as the next step."),
               QStringLiteral("A fifth click, or a click on an orange button, clears the chord."),
               QStringLiteral("{ring} Pause: the notes ring on for one step."),
               QStringLiteral("{mute} Pause: silence for one step."),
               QStringLiteral(
                   "{minus}{instrument}{plus} Choose an instrument with −\u00A0and\u00A0+; the "
                   "middle button stores it as an instrument step.")}};
    return {
        QStringLiteral("Changing the list"),
        {QStringLiteral("Click a step in the list to select it: the next chord replaces it. "
                        "{insert} switches to inserting before it, {delete} deletes it. "
                        "Click it again to go back to adding at the end."),
         QStringLiteral("{play} Plays the steps in a loop from the selected one; {stop} stops."),
         QStringLiteral("Type a file name, then {save} Save. Cancel leaves without saving; "
                        "{new} New starts an empty record."),
         QStringLiteral("“<” makes the list narrow; “Alt.” shows row numbers "
                        "(G1,\u00A0C1,\u00A0F1…) on the buttons.")}};
  }
  if (language == u"spa") {
    if (first)
      return {QStringLiteral("Crear pasos"),
              {QStringLiteral("Pulsa hasta cuatro botones del acordeón: suenan, se ponen naranjas "
                              "y forman un acorde, que aparece sobre la lista de pasos."),
               QStringLiteral("{store} El botón de aceptar añade el acorde como siguiente paso."),
               QStringLiteral("Un quinto clic, o un clic en un botón naranja, borra el acorde."),
               QStringLiteral("{ring} Pausa: las notas siguen sonando durante un paso."),
               QStringLiteral("{mute} Pausa: silencio durante un paso."),
               QStringLiteral(
                   "{minus}{instrument}{plus} Elige un instrumento con −\u00A0y\u00A0+; el botón "
                   "central lo guarda como paso de instrumento.")}};
    return {QStringLiteral("Cambiar la lista"),
            {QStringLiteral("Pulsa un paso de la lista para marcarlo: el próximo acorde lo "
                            "sustituye. {insert} cambia a insertar delante de él, {delete} lo "
                            "borra. Pulsa otra vez para volver a añadir al final."),
             QStringLiteral("{play} Toca los pasos en bucle desde el marcado; {stop} los detiene."),
             QStringLiteral("Escribe un nombre de archivo y pulsa {save} Guardar. Cancelar sale "
                            "sin guardar; {new} Nuevo empieza una grabación vacía."),
             QStringLiteral("«<» estrecha la lista; «Alt.» muestra los números de fila "
                            "(G1,\u00A0C1,\u00A0F1…) en los botones.")}};
  }
  if (language == u"fre") {
    if (first)
      return {
          QStringLiteral("Créer des pas"),
          {QStringLiteral("Cliquez sur 1 à 4 boutons de l’accordéon\u00A0: ils sonnent, "
                          "deviennent orange et forment un accord, affiché au-dessus de la "
                          "liste."),
           QStringLiteral("{store} Ce bouton ajoute l’accord à la suite."),
           QStringLiteral("Un cinquième clic, ou un clic sur un bouton orange, efface "
                          "l’accord."),
           QStringLiteral("{ring} Pause\u00A0: les notes se prolongent d’un\u00A0pas."),
           QStringLiteral("{mute} Pause\u00A0: silence pendant un pas."),
           QStringLiteral(
               "{minus}{instrument}{plus} Choisissez un instrument avec "
               "−\u00A0et\u00A0+\u00A0; le bouton du milieu l’ajoute comme pas d’instrument.")}};
    return {QStringLiteral("Modifier la liste"),
            {QStringLiteral("Cliquez sur un pas de la liste pour le sélectionner\u00A0: le "
                            "prochain accord le remplace. {insert} passe à l’insertion avant lui, "
                            "{delete} le supprime. Un nouveau clic revient à l’ajout en fin de "
                            "liste."),
             QStringLiteral("{play} Joue en boucle à partir du pas sélectionné\u00A0; {stop} "
                            "arrête."),
             QStringLiteral("Saisissez un nom de fichier, puis {save} Enregistrer. Annuler quitte "
                            "sans enregistrer\u00A0; {new} Nouveau crée un enregistrement vide."),
             QStringLiteral("«\u00A0<\u00A0» rétrécit la liste\u00A0; «\u00A0Alt.\u00A0» numérote "
                            "les boutons par rangée (G1,\u00A0C1,\u00A0F1…).")}};
  }
  if (first)
    return {QStringLiteral("Schritte bauen"),
            {QStringLiteral("Bis zu vier Knöpfe des Akkordeons anklicken: Sie klingen, werden "
                            "orange und bilden einen Akkord, der über der Schrittliste steht."),
             QStringLiteral("{store} Der Übernehmen-Knopf hängt den Akkord als nächsten Schritt "
                            "an."),
             QStringLiteral("Ein fünfter Klick oder ein Klick auf einen orangen Knopf löscht den "
                            "Akkord."),
             QStringLiteral("{ring} Pause: Die Töne klingen einen Schritt lang weiter."),
             QStringLiteral("{mute} Pause: einen Schritt lang Stille."),
             QStringLiteral(
                 "{minus}{instrument}{plus} Mit −\u00A0und\u00A0+ ein Instrument wählen; der "
                 "mittlere Knopf speichert es als Instrumentenschritt.")}};
  return {QStringLiteral("Liste ändern"),
          {QStringLiteral("Schritt in der Liste anklicken: Er wird markiert, der nächste Akkord "
                          "ersetzt ihn. {insert} schaltet auf Einfügen davor um, {delete} löscht "
                          "ihn. Erneut anklicken: wieder hinten anfügen."),
           QStringLiteral("{play} Spielt ab dem markierten Schritt in einer Schleife; {stop} hält "
                          "an."),
           QStringLiteral("Dateinamen eingeben, dann {save} Speichern. Abbrechen schließt ohne "
                          "Speichern; {new} Neu beginnt eine leere Aufnahme."),
           QStringLiteral("„<“ macht die Liste schmal; „Alt.“ zeigt Reihennummern "
                          "(G1,\u00A0C1,\u00A0F1\u00A0…) auf den Knöpfen.")}};
}

// The width left for the text is the panel width less the margin on both sides: 224 − 18 = 206 px.
// Each paragraph starts where the previous one ended.
void paintHelp(QPainter& p, QSizeF size, const HelpPage& page) {
  paintParchment(p, size);
  const int width = int(size.width()) - 2 * kHelpMargin;
  p.save();
  p.setPen(kHelpInk);
  p.setFont(helpTitleFont());
  p.drawText(QPoint(kHelpMargin, 15), page.title);
  p.setPen(QPen(QColor(150, 100, 50), 1));
  p.drawLine(QPointF(kHelpMargin, 19.5), QPointF(size.width() - kHelpMargin, 19.5));
  const QFont font = helpTextFont();
  int y = kHelpTextTop;
  for (const QString& paragraph : page.paragraphs)
    y = paintParagraph(p, paragraph, font, kHelpMargin, y, width);
  p.restore();
}

// Case-insensitive; an empty or unknown code falls back to "ger", which helpPage shows as its
// German text.
QString helpLanguage(const QString& code) {
  const QString lower = code.toLower();
  for (const QString& known : {QStringLiteral("eng"), QStringLiteral("spa"), QStringLiteral("fre")})
    if (lower == known) return lower;
  return QStringLiteral("ger");
}

QPixmap renderHelp(int panel, const QString& language) {
  // Both panels share the Help1 size of 224×193.
  const QSize size = artSize(Art::Help1);
  QPixmap pixmap(size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  paintHelp(p, QSizeF(size), helpPage(panel, language));
  return pixmap;
}

void paintIcon(QPainter& p, qreal side) {
  p.save();
  // Drawn in 64-unit coordinates and scaled to side, so the same drawing serves every icon size.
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
  // The columns hold 3, 4 and 3 buttons, with the middle column starting 6 units higher, like the
  // keyboard's stagger.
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

// ---- pictures ------------------------------------------------------------------------------

bool isToggle(Art art) {
  switch (art) {
    case Art::NotesOn:
    case Art::NotesOff:
    case Art::HelpOn:
    case Art::HelpOff:
    case Art::NumbersOn:
    case Art::NumbersOff:
      return true;
    default:
      return false;
  }
}

bool isOn(Art art) {
  return art == Art::NotesOn || art == Art::HelpOn || art == Art::NumbersOn;
}

void paintToggle(QPainter& p, QSizeF size, Art art) {
  const QPointF face = paintKey(p, size, Face::Dark);
  const bool on = isOn(art);
  const QColor glyph = on ? QColor(255, 242, 214) : kDimGlyph;
  // The glyph sits 2 px left of and 2 px below the face centre to leave room for the LED in the
  // top-right corner.
  const QPointF c = face + QPointF(-2, 2);
  if (on) {
    QRadialGradient halo(c, 10);
    halo.setColorAt(0.0, QColor(255, 220, 150, 60));
    halo.setColorAt(1.0, QColor(255, 220, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, 10, 10);
  }
  switch (art) {
    case Art::NotesOn:
    case Art::NotesOff:
      glyphNote(p, c, glyph);
      break;
    case Art::HelpOn:
    case Art::HelpOff:
      glyphText(p, QStringLiteral("?"), c, 17, glyph);
      break;
    default:
      glyphText(p, QStringLiteral("123"), c + QPointF(0.5, 0), 10, glyph);
      break;
  }
  paintLed(p, QPointF(size.width() - 6.5, 6.5), on);
}

// Dispatches in order: flags, toggles, the dark or whole-picture cases, then an ivory key for
// everything else. An Art with no glyph case gets a blank ivory key. Help1 and Help2 drawn here
// pass an empty language code, which helpLanguage turns into German.
void paintArt(QPainter& p, Art art, QSizeF size) {
  if (art == Art::FlagGerman || art == Art::FlagSpanish || art == Art::FlagEnglish ||
      art == Art::FlagFrench) {
    paintFlag(p, size, art);
    return;
  }
  if (isToggle(art)) {
    paintToggle(p, size, art);
    return;
  }
  switch (art) {
    case Art::Copyright:
      paintMedallion(p, size);
      return;
    case Art::Splash:
      paintSplash(p, size);
      return;
    case Art::Help1:
      paintHelp(p, size, helpPage(1, helpLanguage(QString())));
      return;
    case Art::Help2:
      paintHelp(p, size, helpPage(2, helpLanguage(QString())));
      return;
    case Art::Icon:
      paintIcon(p, size.width());
      return;
    case Art::Recording: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c + QPointF(-13, 0), 5.5, true);
      glyphText(p, QStringLiteral("REC"), c + QPointF(9, 0), 10, QColor(255, 96, 80));
      return;
    }
    case Art::RecordIdle: {
      const QPointF c = paintKey(p, size, Face::Dark);
      glyphRecordDot(p, c, 6.5, false);
      return;
    }
    default:
      break;
  }

  const QPointF c = paintKey(p, size, Face::Ivory);
  switch (art) {
    case Art::ModeSingle:
      glyphModeSingle(p, c, kInk);
      break;
    case Art::ModeRepeat:
      glyphModeRepeat(p, c, kInk);
      break;
    case Art::Play:
      glyphPlay(p, c);
      break;
    case Art::Pause:
      glyphPauseBars(p, c, 14, kInk);
      break;
    case Art::Stop:
      glyphStopSquare(p, c, 13, kInk);
      break;
    case Art::Keyboard:
      glyphKeyboard(p, c, kInk);
      break;
    case Art::Editor:
      glyphEditor(p, c, kInk);
      break;
    case Art::Cancel:
      glyphCross(p, c, 5.5, 2.6, kDarkRed);
      break;
    case Art::StoreAppend:
      glyphStoreAppend(p, size, kInk);
      break;
    case Art::StoreReplace:
      glyphStoreReplace(p, kInk);
      break;
    case Art::StoreInsert:
      glyphStoreInsert(p, kInk);
      break;
    case Art::GestureReplace:
      glyphGestureReplace(p, kInk);
      break;
    case Art::GestureInsert:
      glyphGestureInsert(p, kInk);
      break;
    case Art::DeleteRow:
      glyphDeleteRow(p, c, kInk);
      break;
    case Art::PauseRing:
      glyphPauseRing(p, c, kInk);
      break;
    case Art::PauseMute:
      glyphPauseMute(p, c, kInk);
      break;
    case Art::Instrument:
      glyphAccordion(p, c, kInk);
      break;
    case Art::Minus:
    case Art::Plus:
      glyphPlusMinus(p, c, 5.5, 2.4, art == Art::Plus, kInk);
      break;
    case Art::Save:
      glyphSave(p, c);
      break;
    case Art::NewRecord:
      glyphNewRecord(p, c, kInk);
      break;
    case Art::Slower:
      glyphChevrons(p, c + QPointF(-6, 0), false, kInk);
      glyphPlusMinus(p, c + QPointF(10, 0), 3.5, 2, false, kInk);
      break;
    case Art::Faster:
      glyphChevrons(p, c + QPointF(-8, 0), true, kInk);
      glyphPlusMinus(p, c + QPointF(10, 0), 3.5, 2, true, kInk);
      break;
    case Art::PanelOpen:
      glyphChevrons(p, c + QPointF(-4, 0), true, kInk);
      break;
    case Art::PanelClose:
      glyphChevrons(p, c + QPointF(4, 0), false, kInk);
      break;
    case Art::TestStop:
      glyphStopSquare(p, c + QPointF(-7, 0), 12, kInk);
      glyphLoopArrow(p, c + QPointF(11, 0), 5, kInk);
      break;
    case Art::Trash:
      glyphTrash(p, c, kInk);
      break;
    default:
      break;
  }
}

QPixmap renderPicture(Art art) {
  const QSize size = artSize(art);
  QPixmap pixmap(size);
  // A transparent fill keeps the rounded corners of keys and cards showing what lies under them.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  paintArt(p, art, QSizeF(size));
  return pixmap;
}

}  // namespace

// Each Art maps to its pixel size. Any value not listed gives an empty QSize.
QSize artSize(Art art) {
  switch (art) {
    case Art::ModeSingle:
    case Art::ModeRepeat:
    case Art::Play:
    case Art::Pause:
    case Art::Stop:
    case Art::Keyboard:
    case Art::Editor:
    case Art::Recording:
    case Art::Cancel:
    case Art::PauseRing:
    case Art::PauseMute:
    case Art::TestStop:
      return {73, 25};
    case Art::StoreAppend:
    case Art::StoreReplace:
    case Art::StoreInsert:
      return {73, 57};
    case Art::GestureReplace:
    case Art::GestureInsert:
    case Art::DeleteRow:
    case Art::RecordIdle:
      return {57, 29};
    case Art::Instrument:
      return {67, 25};
    case Art::Minus:
    case Art::Plus:
    case Art::Trash:
    case Art::Copyright:
      return {25, 25};
    case Art::Save:
    case Art::NewRecord:
      return {73, 33};
    case Art::Slower:
    case Art::Faster:
      return {49, 25};
    case Art::PanelOpen:
    case Art::PanelClose:
      return {29, 25};
    case Art::NotesOn:
    case Art::NotesOff:
    case Art::HelpOn:
    case Art::HelpOff:
    case Art::NumbersOn:
    case Art::NumbersOff:
      return {29, 29};
    case Art::FlagGerman:
    case Art::FlagSpanish:
    case Art::FlagEnglish:
    case Art::FlagFrench:
      return {32, 20};
    case Art::Splash:
      return {425, 169};
    case Art::Help1:
    case Art::Help2:
      return {224, 193};
    case Art::Icon:
      return {64, 64};
  }
  return {};
}

// The picture is painted on first request and kept for the life of the program; later calls return
// the stored pixmap.
QPixmap picture(Art art) {
  static std::map<Art, QPixmap> cache;
  auto found = cache.find(art);
  if (found == cache.end()) found = cache.emplace(art, renderPicture(art)).first;
  return found->second;
}

QPixmap helpPanel(int panel, const QString& language) {
  static std::map<std::pair<int, QString>, QPixmap> cache;
  // The key is normalised before lookup, so panels 0 and 1 share one entry, as do "ENG" and "eng",
  // and every unknown language shares the German one.
  const std::pair<int, QString> key{panel == 2 ? 2 : 1, helpLanguage(language)};
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.emplace(key, renderHelp(key.first, key.second)).first;
  return found->second;
}

QPixmap background() {
  // The function-local static renders the background once, on first call.
  static const QPixmap cached = renderBackground();
  return cached;
}

QIcon windowIcon() {
  QIcon icon(picture(Art::Icon));
  // The 16, 32 and 48 px versions are painted directly at their size through paintIcon's scaling
  // rather than shrunk from the 64 px picture.
  for (int side : {16, 32, 48}) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, side);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace zondrel::app
