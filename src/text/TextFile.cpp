#include "text/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zondrel::text {

namespace {
constexpr const char* kCodePage = "windows-1252";
constexpr qsizetype kQuotedChars = 40;

QString systemError() {
  return QString::fromLocal8Bit(std::strerror(errno));
}

// "1024 KiB", "16 MiB", "100 bytes".
QString sizeText(qint64 bytes) {
  constexpr qint64 kMiB = 1024 * 1024;
  if (bytes > 4 * kMiB && bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  if (bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 bytes").arg(bytes);
}

// Reads a regular file of at most maxBytes; a larger one is refused with tooLarge.
std::optional<QByteArray> readBounded(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                      QString* error) {
  // Without O_NONBLOCK, opening a FIFO that no one writes to would wait for ever.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = errno == ENOENT ? QStringLiteral("file not found") : systemError();
    return std::nullopt;
  }
  const auto fail = [fd, error](const QString& why) -> std::optional<QByteArray> {
    ::close(fd);
    if (error) *error = why;
    return std::nullopt;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(systemError());
  if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("it is not a regular file"));
  if (st.st_size > maxBytes) return fail(tooLarge);
  // Room for what fstat saw and one byte more, which shows whether the file has grown since.
  QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) return fail(tooLarge);
      bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(systemError());
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes) return fail(tooLarge);
  ::close(fd);
  bytes.truncate(got);
  return bytes;
}

}  // namespace

QStringList splitLines(const QString& text) {
  QStringList lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.sliced(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  if (start < n) lines.append(text.sliced(start));
  return lines;
}

std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes, QString* error) {
  return readBounded(path, maxBytes, QStringLiteral("it is larger than %1").arg(sizeText(maxBytes)),
                     error);
}

std::optional<QStringList> readTextLines(const QString& path, QString* error) {
  const auto bytes = readBounded(path, kMaxTextFileBytes,
                                 QStringLiteral("it is larger than %1, too large for a text file")
                                     .arg(sizeText(kMaxTextFileBytes)),
                                 error);
  if (!bytes) return std::nullopt;
  return decodeTextLines(*bytes, error);
}

std::optional<QStringList> decodeTextLines(const QByteArray& bytes, QString* error) {
  const auto refuse = [error](const QString& why) -> std::optional<QStringList> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    return refuse(QStringLiteral("it is UTF-16 text (byte order mark), not Windows-1252 text"));
  }
  if (bytes.contains('\0')) return refuse(QStringLiteral("it holds NUL bytes, it is no text file"));
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(bytes.mid(3));
    if (decode.hasError()) {
      return refuse(QStringLiteral("it starts with a UTF-8 byte order mark but is not UTF-8 text"));
    }
    return splitLines(text);
  }
  return decodeLines(bytes);
}

bool isPlainFileName(const QString& name) {
  return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

bool isPrintable(const QString& text) {
  for (const QChar c : text) {
    // Most text is plain ASCII, printable without asking the Unicode tables.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) continue;
    if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

QString quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text.left(kQuotedChars)) {
    if (c.category() == QChar::Other_Control) {
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    } else {
      out += c;
    }
  }
  out += u'"';
  if (text.size() > kQuotedChars) out += QStringLiteral("... (%1 characters)").arg(text.size());
  return out;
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
      if (c > 0xFFFF || c == 0xFFFD || !codePage.contains(QChar(static_cast<char16_t>(c)))) {
        return c;
      }
    }
  }
  return std::nullopt;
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

namespace {

// Where the bytes of path live: the file itself, or the end of its chain of links.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString canonical = info.canonicalFilePath();
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

}  // namespace

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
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

}  // namespace zondrel::text
