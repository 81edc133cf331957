// Paints every picture of the window into files of raw pixels and lists them in a Qt resource
// file, so that the program starts without painting or decoding.
#include <QBuffer>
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

  // Two resources: the raw pixels alone in one, so that every picture in it starts on a
  // four-byte boundary (each entry is a four-byte length and a multiple of four bytes) and the
  // program can point at it; the PNG copies, of any length, in the other.
  QByteArray rawList;
  QByteArray sharpList;
  const auto add = [&](QByteArray& list, const QString& file, const QByteArray& bytes) {
    QSaveFile out(folder.filePath(file));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
      return false;
    }
    list += "    <file>" + file.toUtf8() + "</file>\n";
    return true;
  };
  for (const artwork::NamedPicture& picture : artwork::everyPicture()) {
    // The design's size as raw pixels, read at every start; the larger copy, read only on a
    // large or high-density screen, as PNG to keep the program small.
    if (!add(rawList, picture.name + artwork::kRawPictureSuffix,
             artwork::encodeRawPicture(picture.paint().toImage()))) {
      return 1;
    }
    if (picture.paintAt) {
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      picture.paintAt(artwork::kSharpScale).toImage().save(&buffer, "PNG");
      if (!add(sharpList, picture.name + artwork::sharpSuffix() + QStringLiteral(".png"), png))
        return 1;
    }
  }
  const auto writeQrc = [&](const QString& name, const QByteArray& files) {
    const QByteArray text =
        "<RCC>\n  <qresource prefix=\"/artwork\">\n" + files + "  </qresource>\n</RCC>\n";
    QSaveFile qrc(folder.filePath(name));
    if (!qrc.open(QIODevice::WriteOnly) || qrc.write(text) != text.size() || !qrc.commit()) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(qrc.fileName()));
      return false;
    }
    return true;
  };
  if (!writeQrc(QStringLiteral("artwork.qrc"), rawList)) return 1;
  if (!writeQrc(QStringLiteral("artwork_sharp.qrc"), sharpList)) return 1;
  return 0;
}
