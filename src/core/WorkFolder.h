#pragma once

#include <QString>
#include <QStringList>

namespace zondrel::core {

// The folder that holds Data/, Notes/ and Records/, and the shipped defaults it is filled from.
class WorkFolder {
 public:
  explicit WorkFolder(QString root, QString shippedRoot = {});

  const QString& root() const { return root_; }
  const QString& shippedRoot() const { return shippedRoot_; }

  // Absolute path of a file given relative to the working folder ("Data/zondrel.ini").
  QString path(const QString& relative) const;
  QString shippedPath(const QString& relative) const;

  // Creates the folders, removes temporary files that writers killed before they finished left
  // behind, and copies every shipped file that is missing; never overwrites. Another instance
  // seeding the same folder at the same time is no problem. Returns the problems met, one each;
  // copied, when given, receives the relative path of every file this call copied.
  QStringList seed(QStringList* copied = nullptr) const;

  // The per-user data folder, used when no --workdir is given.
  static QString defaultRoot();
  // The shipped defaults: share/zondrel beside the program's bin/, else the source tree's data/.
  static QString findShippedRoot(const QString& applicationDir);

 private:
  QString root_;
  QString shippedRoot_;
};

}  // namespace zondrel::core
