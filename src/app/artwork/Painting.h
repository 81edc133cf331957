/*
 * Declares the shared painting helpers. Those that draw paint into the QPainter they are given and
 * leave its pen and brush as they found them. The others only build pens, fonts, paths, gradients
 * or direction vectors for callers to use.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// The drawing vocabulary the pictures share: pens, arrows, lettering, shadows and the materials
// (wood, silver, lacquer, raised keys, LEDs).
namespace zondrel::app::artwork {

// Selects the ivory or the dark colour set used by paintKey.
enum class Face { Ivory, Dark };

QPen roundPen(const QColor& colour, qreal width);
// Returns v scaled to length 1, or (1, 0) for a zero vector.
QPointF unit(QPointF v);
void arrow(QPainter& p, QPointF from, QPointF to, qreal width, const QColor& colour);
void curvedArrow(QPainter& p, const QPainterPath& path, qreal width, const QColor& colour);

QFont uiFont(int pixelSize, bool bold);
QFont titleFont();
QPainterPath fittedText(const QString& text, const QFont& font, const QRectF& box,
                        Qt::Alignment horizontal);
void gildedText(QPainter& p, const QPainterPath& text);
void softShadow(QPainter& p, const QRectF& r, qreal radius, int spread, int alpha);

// The same seed always produces the same grain.
void paintWood(QPainter& p, const QRectF& area, quint32 seed, const QColor& base);
QLinearGradient silver(QPointF from, QPointF to);
void lacquer(QPainter& p, const QRectF& r, qreal radius);
void metalRim(QPainter& p, const QRectF& r, qreal radius, qreal width);

// The returned centre lies slightly above the middle of size, because the face is inset more at
// the bottom.
QPointF paintKey(QPainter& p, QSizeF size, Face face);
void paintLed(QPainter& p, QPointF c, bool lit);

}  // namespace zondrel::app::artwork
