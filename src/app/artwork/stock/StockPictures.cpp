#include "app/artwork/stock/StockPictures.h"

#include <QImage>
#include <QResource>
#include <map>
#include <utility>

#include "app/Artwork.h"
#include "app/artwork/HelpPanels.h"
#include "app/artwork/RawPicture.h"
#include "app/artwork/Rendering.h"

// Resources in a static library are registered by hand; the macro must not sit in a namespace.
static void registerArtwork() {
  Q_INIT_RESOURCE(artwork);
}

namespace zondrel::app {
namespace artwork {

QImage shippedPicture(const QString& name) {
  static const bool registered = (registerArtwork(), true);
  Q_UNUSED(registered);
  // Stored uncompressed, so the image can share the program's own copy of the pixels.
  const QResource resource(QStringLiteral(":/artwork/") + name + kRawPictureSuffix);
  if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) return {};
  return decodeRawPicture(resource.data(), resource.size());
}

QPixmap stockPicture(const QString& name, QSize size, const std::function<QPixmap()>& paint) {
  const QImage image = shippedPicture(name);
  if (!image.isNull() && image.size() == size) return QPixmap::fromImage(image);
  return paint();
}

}  // namespace artwork

QPixmap picture(Art art) {
  static std::map<Art, QPixmap> cache;
  auto found = cache.find(art);
  if (found == cache.end()) {
    const QPixmap pixmap = artwork::stockPicture(artwork::pictureName(art), artSize(art),
                                                 [art] { return artwork::renderPicture(art); });
    found = cache.emplace(art, pixmap).first;
  }
  return found->second;
}

QPixmap background() {
  static const QPixmap cached = artwork::stockPicture(
      artwork::backgroundName(), artwork::kBackgroundSize, artwork::renderBackground);
  return cached;
}

QPixmap helpPanel(int panel, const QString& language) {
  static std::map<std::pair<int, QString>, QPixmap> cache;
  const std::pair<int, QString> key{panel == 2 ? 2 : 1, artwork::helpLanguage(language)};
  auto found = cache.find(key);
  if (found == cache.end()) {
    const QPixmap pixmap =
        artwork::stockPicture(artwork::helpPanelName(key.first, key.second), artSize(Art::Help1),
                              [&key] { return artwork::renderHelpPanel(key.first, key.second); });
    found = cache.emplace(key, pixmap).first;
  }
  return found->second;
}

QIcon windowIcon() {
  QIcon icon(picture(Art::Icon));
  for (int side : artwork::kIconSides) {
    icon.addPixmap(artwork::stockPicture(artwork::iconName(side), QSize(side, side),
                                         [side] { return artwork::renderIcon(side); }));
  }
  return icon;
}

}  // namespace zondrel::app
