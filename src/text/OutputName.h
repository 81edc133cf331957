#pragma once

#include <QString>
#include <QStringList>

namespace zondrel::text {

// Why a command must not write its output file, or an empty text when it may: the output is the
// input file itself, by whatever path (a link, "..", a second hard link), or its name does not
// end in one of suffixes (".mid"; compared without regard to case).
QString outputRefusal(const QString& input, const QString& output, const QStringList& suffixes);

}  // namespace zondrel::text
