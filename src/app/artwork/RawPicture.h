#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace zondrel::app::artwork {

// A picture as the pixels the painter works on, behind a small header, so that loading it is
// no more than pointing at it. Made by the build for this build; not a file format to keep.
inline const QString kRawPictureSuffix = QStringLiteral(".pixels");

QByteArray encodeRawPicture(const QImage& image);

// The picture in data, null when data is not one. Where the pixels are aligned as an image's
// rows must be, the image shares data, which must then outlive it; otherwise it is a copy.
QImage decodeRawPicture(const uchar* data, qint64 size);

}  // namespace zondrel::app::artwork
