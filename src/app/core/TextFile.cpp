#include "app/core/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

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

bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  const QByteArray bytes = encodeLines(lines);
  if (file.write(bytes) != bytes.size()) {
    if (error) *error = file.errorString();
    file.cancelWriting();
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace zondrel::app
