// Paints every picture of the window into PNG files and lists them in a Qt resource file, so
// that the program starts without painting.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>

#include "app/artwork/Rendering.h"

using namespace zondrel::app;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  // Painting needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }

  QByteArray list = "<RCC>\n  <qresource prefix=\"/artwork\">\n";
  const auto write = [&](const QString& name, const QPixmap& pixmap) {
    const QString file = name + QStringLiteral(".png");
    QImageWriter writer(folder.filePath(file), "png");
    if (!writer.write(pixmap.toImage())) {
      std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(folder.filePath(file)),
                   qPrintable(writer.errorString()));
      return false;
    }
    list += "    <file>" + file.toUtf8() + "</file>\n";
    return true;
  };
  for (const artwork::NamedPicture& picture : artwork::everyPicture()) {
    if (!write(picture.name, picture.paint())) return 1;
    if (picture.paintAt &&
        !write(picture.name + artwork::sharpSuffix(), picture.paintAt(artwork::kSharpScale))) {
      return 1;
    }
  }
  list += "  </qresource>\n</RCC>\n";

  QSaveFile qrc(folder.filePath(QStringLiteral("artwork.qrc")));
  if (!qrc.open(QIODevice::WriteOnly) || qrc.write(list) != list.size() || !qrc.commit()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
    return 1;
  }
  return 0;
}
