#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

namespace zondrel::app::artwork {

// The picture the build painted under name; null when there is none.
QImage shippedPicture(const QString& name);

// The picture the build painted under name, when it is there, readable and of the expected
// size; anything else is painted afresh.
QPixmap stockPicture(const QString& name, QSize size, const std::function<QPixmap()>& paint);

}  // namespace zondrel::app::artwork
