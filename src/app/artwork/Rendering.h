#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <vector>

#include "app/Artwork.h"

// Paints the pictures from scratch. The program normally takes them ready-made from the
// resources the build paints with these same functions.
namespace zondrel::app::artwork {

inline constexpr int kArtCount = static_cast<int>(Art::Icon) + 1;
inline constexpr QSize kBackgroundSize{1300, 700};

// Each picture has its size in pixels of the design; scale paints it with that many device
// pixels to the pixel, for a window shown larger or a screen of higher density.
QPixmap renderPicture(Art art, qreal scale = 1);
QPixmap renderBackground(qreal scale = 1);
// language as helpLanguage() returns it.
QPixmap renderHelpPanel(int panel, const QString& language, qreal scale = 1);
// A pixmap of size pixels of the design, scale device pixels to the pixel, ready for painting.
QPixmap scaledCanvas(QSize size, qreal scale, const QColor& fill);
QPixmap renderIcon(int side);

// Sizes the window icon offers besides Art::Icon itself.
inline constexpr int kIconSides[] = {16, 32, 48};
// Every help panel language as helpLanguage() returns it.
QStringList helpLanguages();

// The names the pictures go by among the resources; the build also paints each picture but the
// icons at this scale, under the name with the suffix.
inline constexpr qreal kSharpScale = 2;
QString sharpSuffix();
QString pictureName(Art art);
QString backgroundName();
QString helpPanelName(int panel, const QString& language);
QString iconName(int side);

struct NamedPicture {
  QString name;
  std::function<QPixmap()> paint;
  std::function<QPixmap(qreal)> paintAt;  // null for the icons, painted at each size
};
// Everything the build paints ahead.
std::vector<NamedPicture> everyPicture();

}  // namespace zondrel::app::artwork
