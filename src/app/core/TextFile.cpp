#include "app/core/TextFile.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zondrel::app {

namespace {
constexpr const char* kCodePage = "windows-1252";
}

QStringList splitLines(const QString& text) {
  QStringList lines;
  QString current;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == u'\r' || c == u'\n') {
      lines.append(current);
      current.clear();
      if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    } else {
      current.append(c);
    }
  }
  if (!current.isEmpty()) lines.append(current);
  return lines;
}

std::optional<QStringList> readTextLines(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = file.exists() ? file.errorString() : QStringLiteral("file not found");
    return std::nullopt;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    if (error) *error = file.errorString();
    return std::nullopt;
  }
  return decodeLines(bytes);
}

QStringList decodeLines(const QByteArray& bytes) {
  QStringDecoder decode(kCodePage);
  return splitLines(decode(bytes));
}

QByteArray encodeLines(const QStringList& lines) {
  QStringEncoder encode(kCodePage);
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += encode(line);
    bytes += "\r\n";
  }
  return bytes;
}

namespace {
WriteStage failingStage = WriteStage::None;

bool stageFails(WriteStage stage, QString* error) {
  if (failingStage != stage) return false;
  if (error) *error = QStringLiteral("simulated failure");
  return true;
}
}  // namespace

void failWriteStageForTesting(WriteStage stage) {
  failingStage = stage;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  const QFileInfo target(path);
  QFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
             QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid()));
  const auto abandon = [&temp] {
    temp.close();
    temp.remove();
    return false;
  };
  if (stageFails(WriteStage::Create, error)) return false;
  if (!temp.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (error) *error = temp.errorString();
    return false;
  }
  if (stageFails(WriteStage::Write, error)) return abandon();
  if (temp.write(bytes) != bytes.size()) {
    if (error) *error = temp.errorString();
    return abandon();
  }
  if (stageFails(WriteStage::Flush, error)) return abandon();
  if (!temp.flush() || ::fsync(temp.handle()) != 0) {
    if (error) *error = temp.errorString();
    return abandon();
  }
  temp.close();
  if (stageFails(WriteStage::Rename, error)) {
    temp.remove();
    return false;
  }
  // rename() replaces the target in one step: readers see the old file or the new one.
  if (::rename(QFile::encodeName(temp.fileName()).constData(),
               QFile::encodeName(path).constData()) != 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    temp.remove();
    return false;
  }
  return true;
}

bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error) {
  return writeFileAtomic(path, encodeLines(lines), error);
}

}  // namespace zondrel::app
