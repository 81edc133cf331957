/*
 * Locates and fills the user's working folder. The root is made absolute once at construction, and
 * every path is joined under it. seed() creates the Data, Notes and Records folders and copies in
 * each shipped default file the user lacks, collecting one message per problem instead of
 * stopping. The shipped root is looked for beside the installed program, then in the source tree's
 * data folder, and is empty when neither exists.
 */
#include "app/core/WorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace zondrel::app {

WorkFolder::WorkFolder(QString root, QString shippedRoot)
    : root_(QDir(root).absolutePath()), shippedRoot_(std::move(shippedRoot)) {}

QString WorkFolder::path(const QString& relative) const {
  return root_ + u'/' + relative;
}

QString WorkFolder::shippedPath(const QString& relative) const {
  return shippedRoot_.isEmpty() ? QString() : shippedRoot_ + u'/' + relative;
}

QStringList WorkFolder::seed() const {
  QStringList problems;
  QDir root(root_);
  for (const char* folder : {"Data", "Notes", "Records"}) {
    if (!root.mkpath(QString::fromLatin1(folder))) {
      problems
          << QStringLiteral("cannot create the folder %1").arg(path(QString::fromLatin1(folder)));
    }
  }
  if (shippedRoot_.isEmpty() || !QFileInfo(shippedRoot_).isDir()) {
    problems << QStringLiteral("the shipped defaults were not found (looked for %1)")
                    .arg(shippedRoot_.isEmpty() ? QStringLiteral("share/zondrel") : shippedRoot_);
    return problems;
  }
  const QDir shipped(shippedRoot_);
  QDirIterator it(shippedRoot_, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString source = it.next();
    const QString relative = shipped.relativeFilePath(source);
    const QString target = path(relative);
    // Files the user already has are never overwritten, so seeding again only adds the defaults
    // that are missing.
    if (QFileInfo::exists(target)) continue;
    // Recreates the shipped subfolder under the root. A failure here is not checked and shows up
    // as a failed copy below.
    root.mkpath(QFileInfo(relative).path());
    if (!QFile::copy(source, target)) {
      problems << QStringLiteral("cannot copy %1 to %2").arg(source, target);
      continue;
    }
    // Shipped files may come from a read-only install; the user's copies are the user's.
    QFile(target).setPermissions(QFile::permissions(target) | QFileDevice::WriteOwner);
  }
  return problems;
}

QString WorkFolder::defaultRoot() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString WorkFolder::findShippedRoot(const QString& applicationDir) {
  const QString installed =
      QDir(applicationDir).absoluteFilePath(QStringLiteral("../share/zondrel"));
  if (QFileInfo(installed).isDir()) return QDir::cleanPath(installed);
  const QString source = QStringLiteral(ZONDREL_SOURCE_DATA_DIR);
  if (QFileInfo(source).isDir()) return source;
  return {};
}

}  // namespace zondrel::app
