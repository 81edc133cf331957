/*
 * Decides whether a command may write its output file. sameFile compares the two paths by device
 * and inode, or by their resolved paths when either cannot be stat'ed. outputRefusal then checks
 * the output's suffix and returns a message, or an empty text when writing may go ahead.
 */
#include "text/OutputName.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zondrel::text {

namespace {

bool sameFile(const QString& a, const QString& b) {
  struct stat sa {};
  struct stat sb {};
  if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
      ::stat(QFile::encodeName(b).constData(), &sb) == 0) {
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  // A name that leads nowhere yet may still be the other one's, spelled another way.
  const auto where = [](const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // A path that does not exist has no canonical path, so its cleaned absolute path is compared
    // instead.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
  };
  return where(a) == where(b);
}

}  // namespace

QString outputRefusal(const QString& input, const QString& output, const QStringList& suffixes) {
  if (sameFile(input, output)) {
    return QStringLiteral(
               "%1: this is the input file %2; name another output file, nothing was "
               "written")
        .arg(output, input);
  }
  for (const QString& suffix : suffixes) {
    // The name must be longer than the suffix and must not be the suffix right after a slash, so
    // "dir/.mid" is refused.
    if (output.endsWith(suffix, Qt::CaseInsensitive) && output.size() > suffix.size() &&
        !output.endsWith(QLatin1Char('/') + suffix)) {
      return {};
    }
  }
  return QStringLiteral("%1: the output file's name must end in %2; nothing was written")
      .arg(output, suffixes.join(QStringLiteral(" or ")));
}

}  // namespace zondrel::text
