#include "core/WorkFolder.h"

#include <signal.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cerrno>

namespace zondrel::core {

namespace {

// Atomic writes use ".NAME.PID.tmp" beside the target; one whose writer no longer runs is
// left over from a kill or a crash.
void removeStaleTempFiles(const QString& folder) {
  static const QRegularExpression name(QStringLiteral("^\\..+\\.([0-9]+)\\.tmp$"));
  const QDir dir(folder);
  for (const QString& file :
       dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden)) {
    const auto match = name.match(file);
    if (!match.hasMatch()) continue;
    bool ok = false;
    const pid_t pid = match.captured(1).toInt(&ok);
    if (ok && pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) QFile::remove(dir.filePath(file));
  }
}

}  // namespace

WorkFolder::WorkFolder(QString root, QString shippedRoot)
    : root_(QDir(root).absolutePath()), shippedRoot_(std::move(shippedRoot)) {}

QString WorkFolder::path(const QString& relative) const {
  return root_ + u'/' + relative;
}

QString WorkFolder::shippedPath(const QString& relative) const {
  return shippedRoot_.isEmpty() ? QString() : shippedRoot_ + u'/' + relative;
}

QStringList WorkFolder::seed(QStringList* copied) const {
  QStringList problems;
  QDir root(root_);
  for (const char* folder : {"Data", "Notes", "Records"}) {
    if (!root.mkpath(QString::fromLatin1(folder))) {
      problems
          << QStringLiteral("cannot create the folder %1").arg(path(QString::fromLatin1(folder)));
    }
    removeStaleTempFiles(path(QString::fromLatin1(folder)));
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
    if (QFileInfo::exists(target)) continue;
    root.mkpath(QFileInfo(relative).path());
    // A copy that fails because another instance made the file meanwhile is no problem.
    if (!QFile::copy(source, target)) {
      if (!QFileInfo::exists(target)) {
        problems << QStringLiteral("cannot copy %1 to %2").arg(source, target);
      }
      continue;
    }
    if (copied) *copied << relative;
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
  return {};
}

}  // namespace zondrel::core
