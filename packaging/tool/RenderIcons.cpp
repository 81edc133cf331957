// Renders the application icon as PNG files for the icon theme: the 16-pixel size from its own
// drawing, made for that grid, every other size from the scalable icon.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool render(const QString& svg, int side, const QString& path) {
  QSvgRenderer renderer(svg);
  if (!renderer.isValid()) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(svg));
    return false;
  }
  QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter p(&image);
  renderer.render(&p, QRectF(0, 0, side, side));
  p.end();
  if (!QDir().mkpath(QFileInfo(path).path()) || !image.save(path, "png")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s SCALABLE_SVG SMALL_SVG OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QString scalable = QString::fromLocal8Bit(argv[1]);
  const QString small = QString::fromLocal8Bit(argv[2]);
  const QDir out(QString::fromLocal8Bit(argv[3]));
  for (int side : {16, 24, 32, 48, 64, 128, 256}) {
    const QString path = out.filePath(QStringLiteral("%1x%1/apps/zondrel.png").arg(side));
    if (!render(side == 16 ? small : scalable, side, path)) return 1;
  }
  return 0;
}
