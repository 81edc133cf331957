#pragma once

#include <QSizeF>

#include "app/Artwork.h"

class QPainter;

// The pictures that are not buttons: language flags, the copyright medallion, the splash card
// and the program icon.
namespace zondrel::app::artwork {

void paintFlag(QPainter& p, QSizeF size, Art art);
void paintMedallion(QPainter& p, QSizeF size);
void paintSplash(QPainter& p, QSizeF size);
void paintIcon(QPainter& p, qreal side);

}  // namespace zondrel::app::artwork
