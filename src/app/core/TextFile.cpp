/*
 * Reads and writes the working folder's Windows-1252 text files as lists of lines. Reading decodes
 * the whole file and splits it at CR LF, LF or a lone CR. Writing refuses lines holding a
 * character the code page lacks, encodes each line with CR LF and passes the bytes to
 * writeFileAtomic. That write fills a hidden temporary file beside the real target of a symbolic
 * link, copies the target's mode, syncs it and renames it over the target. A failing stage that
 * only tests set makes one step of each later write fail.
 */
#include "app/core/TextFile.h"

#include <sys/stat.h>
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

// A CR directly followed by LF counts as one line end, so "a\r\nb" gives two lines, not three.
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
  // Only a non-empty remainder is kept, so "a\n" gives ["a"] while "a\n\n" gives ["a", ""], and ""
  // gives no lines at all.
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

// Every line, the last one too, ends with CR LF, so ["a", ""] becomes "a\r\n\r\n" and splitLines
// reads it back as the same list.
QByteArray encodeLines(const QStringList& lines) {
  QStringEncoder encode(kCodePage);
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += encode(line);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<char32_t> firstUnencodable(const QStringList& lines) {
  // The 256 characters the code page holds: each byte, decoded.
  static const QString codePage = [] {
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    QStringDecoder decode(kCodePage);
    return QString(decode(bytes));
  }();
  for (const QString& line : lines) {
    for (const char32_t c : line.toUcs4()) {
      // Code points above 0xFFFF are caught before the cast to char16_t could cut them. U+FFFD is
      // refused outright because the decoder yields it for bytes it cannot map, so finding it in
      // codePage proves nothing.
      if (c > 0xFFFF || c == 0xFFFD || !codePage.contains(QChar(static_cast<char16_t>(c)))) {
        return c;
      }
    }
  }
  return std::nullopt;
}

namespace {
// Shared by every write in the process until it is set back to WriteStage::None.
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

namespace {

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

// Where the bytes of path live: the file itself, or the end of its chain of links.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

}  // namespace

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  // For a target /w/Data/a.txt and pid 4242 the temporary file is /w/Data/.a.txt.4242.tmp. It sits
  // in the same folder, so the rename stays on one file system.
  const QFileInfo target(resolvedTarget(path));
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
  // A new target has nothing to stat, so the temporary file keeps its default mode.
  struct stat old {};
  if (::stat(QFile::encodeName(target.filePath()).constData(), &old) == 0 &&
      ::fchmod(temp.handle(), old.st_mode & 07777) != 0) {
    if (error) *error = systemError();
    return abandon();
  }
  if (stageFails(WriteStage::Write, error)) return abandon();
  if (temp.write(bytes) != bytes.size()) {
    if (error) *error = temp.errorString();
    return abandon();
  }
  if (!temp.flush()) {
    if (error) *error = temp.errorString();
    return abandon();
  }
  // QFile knows nothing of fsync: its reason is in errno.
  const bool syncFailed =
      failingStage == WriteStage::Flush ? (errno = EIO, true) : ::fsync(temp.handle()) != 0;
  // Syncing before the rename keeps the name from pointing at bytes not yet on disk. The simulated
  // Flush failure sets errno to EIO so that systemError has a reason to give.
  if (syncFailed) {
    if (error) *error = systemError();
    return abandon();
  }
  temp.close();
  if (stageFails(WriteStage::Rename, error)) {
    temp.remove();
    return false;
  }
  // rename() replaces the target in one step: readers see the old file or the new one.
  if (::rename(QFile::encodeName(temp.fileName()).constData(),
               QFile::encodeName(target.filePath()).constData()) != 0) {
    if (error) *error = systemError();
    temp.remove();
    return false;
  }
  return true;
}

// Checked before any file is touched. The code is upper-case hex padded to four digits: 0x394
// shows as U+0394 and 0x1F600 as U+1F600.
bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error) {
  if (const auto c = firstUnencodable(lines)) {
    if (error) {
      *error = QStringLiteral(
                   "the character \u201C%1\u201D (U+%2) cannot be stored in a "
                   "Windows-1252 text file")
                   .arg(QString::fromUcs4(&*c, 1))
                   .arg(QString::number(static_cast<uint>(*c), 16)
                            .toUpper()
                            .rightJustified(4, QLatin1Char('0')));
    }
    return false;
  }
  return writeFileAtomic(path, encodeLines(lines), error);
}

}  // namespace zondrel::app
