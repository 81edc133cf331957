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

QPixmap renderPicture(Art art);
QPixmap renderBackground();
// language as helpLanguage() returns it.
QPixmap renderHelpPanel(int panel, const QString& language);
QPixmap renderIcon(int side);

// Sizes the window icon offers besides Art::Icon itself.
inline constexpr int kIconSides[] = {16, 32, 48};
// Every help panel language as helpLanguage() returns it.
QStringList helpLanguages();

// The names the pictures go by among the resources.
QString pictureName(Art art);
QString backgroundName();
QString helpPanelName(int panel, const QString& language);
QString iconName(int side);

struct NamedPicture {
  QString name;
  std::function<QPixmap()> paint;
};
// Everything the build paints ahead.
std::vector<NamedPicture> everyPicture();

}  // namespace zondrel::app::artwork
