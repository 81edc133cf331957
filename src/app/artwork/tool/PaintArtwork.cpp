// Paints every picture of the window into files of raw pixels and lists them in a Qt resource
// file, so that the program starts without painting or decoding.
#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>

#include "app/artwork/RawPicture.h"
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
  for (const artwork::NamedPicture& picture : artwork::everyPicture()) {
    const QString file = picture.name + artwork::kRawPictureSuffix;
    const QByteArray bytes = artwork::encodeRawPicture(picture.paint().toImage());
    QSaveFile out(folder.filePath(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
      return 1;
    }
    list += "    <file>" + file.toUtf8() + "</file>\n";
  }
  list += "  </qresource>\n</RCC>\n";

  QSaveFile qrc(folder.filePath(QStringLiteral("artwork.qrc")));
  if (!qrc.open(QIODevice::WriteOnly) || qrc.write(list) != list.size() || !qrc.commit()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
    return 1;
  }
  return 0;
}
