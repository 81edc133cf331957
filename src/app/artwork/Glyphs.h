/*
 * Declares the button symbol painters and a shared ink colour. Each one draws at fixed pixel sizes
 * on the caller's painter, so callers scale the painter to show a symbol larger or smaller.
 */
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class QPainter;

// The symbols on the buttons, drawn around a centre point (the store and gesture symbols fill
// their button from its top-left corner instead).
namespace zondrel::app::artwork {

// Dark brown ink; HelpPanels.cpp draws its pictograms with it.
inline constexpr QColor kInk{42, 29, 21};

void glyphModeSingle(QPainter& p, QPointF c, const QColor& ink);
void glyphModeRepeat(QPainter& p, QPointF c, const QColor& ink);
void glyphModeWait(QPainter& p, QPointF c, const QColor& ink);
void glyphPauseBars(QPainter& p, QPointF c, qreal height, const QColor& ink);
// Takes no ink: the play triangle is drawn in fixed greens.
void glyphPlay(QPainter& p, QPointF c);
void glyphStopSquare(QPainter& p, QPointF c, qreal side, const QColor& ink);
void glyphKeyboard(QPainter& p, QPointF c, const QColor& ink);
void glyphEditor(QPainter& p, QPointF c, const QColor& ink);
// glowing chooses between the lit red dot with halo and ring, and a dark unlit dot.
void glyphRecordDot(QPainter& p, QPointF c, qreal radius, bool glowing);
void glyphCross(QPainter& p, QPointF c, qreal half, qreal width, const QColor& colour);

// size is accepted but not used; the symbol is drawn in absolute coordinates from the top-left.
void glyphStoreAppend(QPainter& p, QSizeF size, const QColor& ink);
void glyphStoreReplace(QPainter& p, const QColor& ink);
void glyphStoreInsert(QPainter& p, const QColor& ink);
void glyphGestureReplace(QPainter& p, const QColor& ink);
void glyphGestureInsert(QPainter& p, const QColor& ink);
void glyphDeleteRow(QPainter& p, QPointF c, const QColor& ink);

void glyphPauseRing(QPainter& p, QPointF c, const QColor& ink);
void glyphPauseMute(QPainter& p, QPointF c, const QColor& ink);
void glyphAccordion(QPainter& p, QPointF c, const QColor& ink);
void glyphPlusMinus(QPainter& p, QPointF c, qreal half, qreal width, bool plus,
                    const QColor& colour);
void glyphSave(QPainter& p, QPointF c);
void glyphNewRecord(QPainter& p, QPointF c, const QColor& ink);

// half is how far each chevron's arms reach above and below c.
void glyphChevrons(QPainter& p, QPointF c, bool right, const QColor& ink, qreal half = 5.5);
void glyphNote(QPainter& p, QPointF c, const QColor& ink);
void glyphText(QPainter& p, const QString& text, QPointF c, int pixelSize, const QColor& colour);
void glyphLoopArrow(QPainter& p, QPointF c, qreal r, const QColor& ink);
void glyphTrash(QPainter& p, QPointF c, const QColor& ink);

}  // namespace zondrel::app::artwork
