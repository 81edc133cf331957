/*
 * Implements the shared painting helpers: arrow geometry, fonts and fitted text, shadows, and
 * simulated materials. Every function here that changes pen or brush wraps its work in save() and
 * restore(), so the caller's painter state is left as it was. Each arrow is built from two parts:
 * a round-capped shaft stopped short of the tip, and a filled triangle from arrowHead, both sized
 * from the stroke width. Wood grain comes from a seeded QRandomGenerator, so the same seed always
 * yields the same plank.
 */
#include "app/artwork/Painting.h"

#include <QGuiApplication>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace zondrel::app::artwork {
namespace {

constexpr double kPi = std::numbers::pi;

// These are the start and end colours of the lacquer gradient; lacquer adds a darker middle stop
// between them.
constexpr QColor kLacquerTop{40, 32, 28};
constexpr QColor kLacquerBottom{10, 8, 7};

// n is d turned 90 degrees, so the two base corners sit halfWidth on either side of the line,
// length behind the tip. The triangle is filled with no outline.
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

// A line across `area` (with a little overhang) following y = curve(x).
template <typename Curve>
QPainterPath sampledPath(const QRectF& area, qreal step, Curve curve) {
  QPainterPath path;
  // The path starts and ends 20 units outside the area, so wide pens show no line ends at the
  // edges. With left 0, right 100 and step 10, it samples x = −20, −10, …, 120.
  path.moveTo(area.left() - 20, curve(area.left() - 20));
  for (qreal x = area.left() - 20 + step; x <= area.right() + 20; x += step)
    path.lineTo(x, curve(x));
  return path;
}

}  // namespace

QPen roundPen(const QColor& colour, qreal width) {
  QPen pen(colour, width);
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  return pen;
}

QPointF unit(QPointF v) {
  const qreal length = std::hypot(v.x(), v.y());
  // A zero-length vector returns (1, 0) instead of dividing by zero, so callers always get a
  // usable direction.
  return length > 0 ? v / length : QPointF(1, 0);
}

void arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& colour) {
  // The head length grows with the stroke. Width 2 gives 2.2·2 + 2 = 6.4 and a half-width of about
  // 4.0. The shaft then stops 0.7·6.4 ≈ 4.5 short of the tip, so its round cap stays under the
  // head.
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
  // angleAtPercent gives degrees counter-clockwise with y pointing up, so the sine is negated to
  // match the painter's downward y.
  const qreal angle = qDegreesToRadians(path.angleAtPercent(1));
  const QPointF d(std::cos(angle), -std::sin(angle));
  const QPointF tip = path.pointAtPercent(1);
  p.save();
  p.setPen(roundPen(colour, width));
  p.setBrush(Qt::NoBrush);
  // keep is the share of the path the shaft covers, ending 0.6·head before the end; a 100-long
  // path at width 2 keeps 1 − 3.84/100 ≈ 0.96. The inner max avoids dividing by zero on a
  // degenerate path. The outer max clamps keep to 0 when the head is longer than the path.
  const qreal keep = std::max(0.0, 1.0 - head * 0.6 / std::max(1.0, path.length()));
  QPainterPath shaft;
  shaft.moveTo(path.pointAtPercent(0));
  constexpr int kSteps = 40;
  // The shaft is resampled at 40 even steps along the kept share of the path, rather than cut from
  // it.
  for (int i = 1; i <= kSteps; ++i) shaft.lineTo(path.pointAtPercent(keep * i / kSteps));
  p.drawPath(shaft);
  p.restore();
  arrowHead(p, tip + d * 0.5, d, head, head * 0.62, colour);
}

QFont uiFont(int pixelSize, bool bold) {
  // Starts from the application's font, so only the pixel size and weight differ from the rest of
  // the interface.
  QFont font = QGuiApplication::font();
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont titleFont() {
  QFont font(QStringLiteral("Liberation Serif"));
  // The style hint lets Qt substitute another serif face when the named family is missing.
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
  // The smaller ratio makes the text fit both ways. For example, 200×50 text in a 100×40 box gives
  // min(0.5, 0.8) = 0.5, so it becomes 100×25 with its top 12.5 above the box centre.
  const qreal scale = std::min(box.width() / b.width(), box.height() / b.height());
  const qreal width = b.width() * scale;
  qreal left = box.left();
  if (horizontal & Qt::AlignHCenter) left = box.center().x() - width / 2;
  // AlignRight is tested last, so it wins if both flags are set. With neither flag set, the text
  // starts at the box's left edge.
  if (horizontal & Qt::AlignRight) left = box.right() - width;
  const qreal top = box.center().y() - b.height() * scale / 2;
  // QTransform applies these steps in reverse order. The bounding box is first moved to the
  // origin, then scaled, then placed at (left, top).
  QTransform t;
  t.translate(left, top);
  t.scale(scale, scale);
  t.translate(-b.left(), -b.top());
  return t.map(path);
}

// Gold lettering cut into the surface: a dark upper edge and a lit lower lip.
void gildedText(QPainter& p, const QPainterPath& text) {
  const QRectF b = text.boundingRect();
  p.save();
  p.setPen(Qt::NoPen);
  // Layer order matters here. A light copy shifted down-right and a dark copy shifted up-left are
  // painted first, and the gold fill then covers all but their edges, which read as the lit lip
  // and the shadowed edge.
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
  // A thin translucent dark outline over the gradient sharpens the letter edges.
  p.setPen(QPen(QColor(70, 40, 10, 140), 0.6));
  p.setBrush(Qt::NoBrush);
  p.drawPath(text);
  p.restore();
}

void softShadow(QPainter& p, const QRectF& r, qreal radius, int spread, int alpha) {
  p.save();
  p.setPen(Qt::NoPen);
  // Layers are drawn from the widest inward, each with alpha/spread, so the inner area lies under
  // all of them. With spread 4 and alpha 80, the centre gets four layers of 20 and the outer ring
  // gets one. Integer division gives 0 when alpha is smaller than spread.
  for (int i = spread; i >= 1; --i) {
    p.setBrush(QColor(0, 0, 0, alpha / spread));
    // Every layer is shifted 2.5 units down, so the shadow falls below the object rather than
    // evenly around it.
    const QRectF s = r.adjusted(-i, -i, i, i).translated(0, 2.5);
    p.drawRoundedRect(s, radius + i, radius + i);
  }
  p.restore();
}

// ---- wood, metal, lacquer ------------------------------------------------------------------

void paintWood(QPainter& p, const QRectF& area, quint32 seed, const QColor& base) {
  QLinearGradient tone(area.topLeft(), area.bottomRight());
  tone.setColorAt(0.0, base.lighter(114));
  tone.setColorAt(0.5, base);
  tone.setColorAt(1.0, base.darker(116));
  // The base tone is filled before save(), which is fine because fillRect changes no pen or brush.
  p.fillRect(area, tone);

  // All later shapes draw from rng in a fixed order. Adding, removing or reordering any uniform or
  // bounded call reshapes the plank for every seed.
  QRandomGenerator rng(seed);
  auto uniform = [&rng](double lo, double hi) { return lo + rng.generateDouble() * (hi - lo); };
  p.save();
  p.setClipRect(area);
  p.setBrush(Qt::NoBrush);

  // Broad soft bands give the plank its uneven colour; bundles of fine lines give the grain.
  const int bands = std::max(3, int(area.height() / 60));
  for (int i = 0; i < bands; ++i) {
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

  // There are at least 4 bundles, one per 22 units of height, so 300 high gives 13. Each bundle
  // has 3 to 7 lines, because bounded excludes its upper limit.
  const int bundles = std::max(4, int(area.height() / 22));
  for (int i = 0; i < bundles; ++i) {
    const qreal y0 = uniform(area.top() - 10, area.bottom() + 10);
    const qreal amp = uniform(1.5, 8);
    const qreal wave = uniform(220, 700);
    const qreal phase = uniform(0, 2 * kPi);
    const qreal amp2 = uniform(0, 1.2);
    const qreal wave2 = uniform(90, 220);
    const qreal phase2 = uniform(0, 2 * kPi);
    // drift tilts the whole bundle by up to 0.02 units per unit of width.
    const qreal drift = uniform(-0.02, 0.02);
    const int lines = int(rng.bounded(3, 8));
    // offset accumulates, so each line sits 1.2 to 4.5 units below the previous one. growth makes
    // the main wave slightly larger for lines further into the bundle.
    qreal offset = 0;
    for (int k = 0; k < lines; ++k) {
      offset += uniform(1.2, 4.5);
      const qreal growth = 1.0 + k * uniform(0.02, 0.12);
      const QPainterPath path = sampledPath(area, 6, [&](qreal x) {
        return y0 + offset + drift * (x - area.left()) +
               amp * growth * std::sin(2 * kPi * x / wave + phase) +
               amp2 * std::sin(2 * kPi * x / wave2 + phase2);
      });
      // About four lines in five are dark grain; the rest are faint light streaks.
      const bool dark = rng.bounded(5) != 0;
      const QColor c = dark ? QColor(48, 22, 6, int(uniform(22, 70)))
                            : QColor(255, 220, 170, int(uniform(10, 26)));
      p.setPen(QPen(c, uniform(0.5, 2.2)));
      p.drawPath(path);
    }
  }
  p.restore();
}

QLinearGradient silver(QPointF from, QPointF to) {
  QLinearGradient g(from, to);
  // Alternating light and dark stops give the banded reflections of polished metal.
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
  // The sheen fades to nothing toward the upper-left half of the body. It is inset 2 units, with
  // the radius reduced to match.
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
  const qreal half = width / 2;
  p.setPen(QPen(QBrush(silver(r.topLeft(), r.bottomRight())), width));
  // A pen is centred on its path, so insetting by half the width keeps the whole rim inside r.
  p.drawRoundedRect(r.adjusted(half, half, -half, -half), radius - half, radius - half);
  p.setPen(QPen(QColor(0, 0, 0, 170), 1));
  // A dark 1-unit line just inside the rim separates it from whatever is drawn within.
  const qreal in = width + 0.5;
  p.drawRoundedRect(r.adjusted(in, in, -in, -in), radius - in, radius - in);
  p.restore();
}

// ---- keys ----------------------------------------------------------------------------------

// A raised key filling `size`; returns the centre of its face, where the glyph goes.
QPointF paintKey(QPainter& p, QSizeF size, Face face) {
  // The rectangle is inset half a unit so the 1-unit outline falls on pixel centres and is not
  // clipped at the canvas edge.
  const QRectF outer(0.5, 0.5, size.width() - 1, size.height() - 1);
  // The corner radius is at most 5.5 and at most a quarter of the height, so 25 high gives 5.5 and
  // 20 high gives 5.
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

  // The face is inset more at the bottom than at the top, leaving a thicker band of dark bevel
  // below it, which makes the key look raised. On a 73×25 key the returned centre is (36.5,
  // 11.85), slightly above the key's middle.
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

void paintLed(QPainter& p, QPointF c, bool lit) {
  p.save();
  if (lit) {
    // The glow is drawn only when lit and reaches 6 units, well beyond the 2.5-unit lens.
    QRadialGradient glow(c, 6);
    glow.setColorAt(0.0, QColor(120, 255, 120, 150));
    glow.setColorAt(1.0, QColor(120, 255, 120, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, 6, 6);
  }
  // The lens gradient is centred up and to the left of the LED, which puts its highlight on that
  // side.
  QRadialGradient lens(c - QPointF(0.8, 0.8), 3);
  lens.setColorAt(0.0, lit ? QColor(220, 255, 210) : QColor(70, 90, 64));
  lens.setColorAt(0.5, lit ? QColor(60, 230, 70) : QColor(30, 52, 30));
  lens.setColorAt(1.0, lit ? QColor(20, 130, 30) : QColor(14, 26, 14));
  p.setPen(QPen(QColor(0, 0, 0, 200), 0.7));
  p.setBrush(lens);
  p.drawEllipse(c, 2.5, 2.5);
  p.restore();
}

}  // namespace zondrel::app::artwork
