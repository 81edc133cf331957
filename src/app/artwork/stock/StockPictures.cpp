#include "app/artwork/stock/StockPictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <cmath>
#include <map>
#include <utility>

#include "app/Artwork.h"
#include "app/artwork/HelpPanels.h"
#include "app/artwork/RawPicture.h"
#include "app/artwork/Rendering.h"

// Resources in a static library are registered by hand; the macro must not sit in a namespace.
static void registerArtwork() {
  Q_INIT_RESOURCE(artwork);
  Q_INIT_RESOURCE(artwork_sharp);
}

namespace zondrel::app {
namespace artwork {

QImage shippedPicture(const QString& name) {
  static const bool registered = (registerArtwork(), true);
  Q_UNUSED(registered);
  // Pictures of the design's size are stored as raw pixels, uncompressed, so the image can share
  // the program's own copy of them; the larger copies, seldom needed, as PNG.
  const QResource raw(QStringLiteral(":/artwork/") + name + kRawPictureSuffix);
  if (raw.isValid()) {
    if (raw.compressionAlgorithm() != QResource::NoCompression) return {};
    return decodeRawPicture(raw.data(), raw.size());
  }
  return QImage(QStringLiteral(":/artwork/%1.png").arg(name));
}

QPixmap stockPicture(const QString& name, QSize size, const std::function<QPixmap()>& paint) {
  const QImage image = shippedPicture(name);
  if (!image.isNull() && image.size() == size) return QPixmap::fromImage(image);
  return paint();
}

namespace {

// How to paint each picture handed out larger, by the picture's cache key.
struct SharpSource {
  QString name;
  QSize size;
  std::function<QPixmap(qreal)> paintAt;
};
QHash<qint64, SharpSource>& sharpSources() {
  static QHash<qint64, SharpSource> sources;
  return sources;
}

const QPixmap& remember(const QPixmap& pixmap, const QString& name,
                        std::function<QPixmap(qreal)> paintAt) {
  sharpSources().insert(pixmap.cacheKey(), {name, pixmap.size(), std::move(paintAt)});
  return pixmap;
}

QPixmap paintSharp(const SharpSource& source, qreal scale) {
  if (scale == kSharpScale) {
    const QImage shipped = shippedPicture(source.name + sharpSuffix());
    if (!shipped.isNull() && shipped.size() == source.size * kSharpScale) {
      QPixmap pixmap = QPixmap::fromImage(shipped);
      pixmap.setDevicePixelRatio(kSharpScale);
      return pixmap;
    }
  }
  return source.paintAt(scale);
}

}  // namespace
}  // namespace artwork

QPixmap sharpPicture(const QPixmap& picture, qreal ratio) {
  constexpr qreal kTolerance = 0.01;
  if (ratio <= 1 + kTolerance) return picture;
  const auto source = artwork::sharpSources().constFind(picture.cacheKey());
  if (source == artwork::sharpSources().constEnd()) return picture;
  // Up to twice the build's copy; beyond, painted in half steps, so a window being dragged
  // larger does not paint at every pixel.
  const qreal scale =
      ratio <= artwork::kSharpScale ? artwork::kSharpScale : std::ceil(ratio * 2) / 2;
  static QHash<std::pair<qint64, int>, QPixmap> cache;
  const std::pair<qint64, int> key{picture.cacheKey(), qRound(scale * 2)};
  auto found = cache.find(key);
  if (found == cache.end()) found = cache.insert(key, artwork::paintSharp(*source, scale));
  return *found;
}

void drawSharp(QPainter& painter, const QRectF& target, const QPixmap& picture) {
  if (picture.isNull()) return;
  const qreal ratio = target.width() * painter.device()->devicePixelRatioF() /
                      picture.deviceIndependentSize().width();
  const QPixmap sharp = sharpPicture(picture, ratio);
  painter.drawPixmap(target, sharp, QRectF(sharp.rect()));
}

QPixmap picture(Art art) {
  static std::map<Art, QPixmap> cache;
  auto found = cache.find(art);
  if (found == cache.end()) {
    const QPixmap pixmap = artwork::stockPicture(artwork::pictureName(art), artSize(art),
                                                 [art] { return artwork::renderPicture(art); });
    found = cache
                .emplace(art, artwork::remember(
                                  pixmap, artwork::pictureName(art),
                                  [art](qreal s) { return artwork::renderPicture(art, s); }))
                .first;
  }
  return found->second;
}

QPixmap background() {
  static const QPixmap cached = artwork::remember(
      artwork::stockPicture(artwork::backgroundName(), artwork::kBackgroundSize,
                            [] { return artwork::renderBackground(); }),
      artwork::backgroundName(), [](qreal s) { return artwork::renderBackground(s); });
  return cached;
}

QPixmap helpPanel(int panel, const QString& language) {
  static std::map<std::pair<int, QString>, QPixmap> cache;
  const std::pair<int, QString> key{panel == 2 ? 2 : 1, artwork::helpLanguage(language)};
  auto found = cache.find(key);
  if (found == cache.end()) {
    const QString name = artwork::helpPanelName(key.first, key.second);
    const QPixmap pixmap = artwork::stockPicture(name, artSize(Art::Help1), [&key] {
      return artwork::renderHelpPanel(key.first, key.second);
    });
    found = cache
                .emplace(key, artwork::remember(pixmap, name,
                                                [key](qreal s) {
                                                  return artwork::renderHelpPanel(key.first,
                                                                                  key.second, s);
                                                }))
                .first;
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
