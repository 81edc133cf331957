/*
 * Reads and writes the program's text files in Windows-1252 with CR LF line ends. Reading opens
 * only regular files, in non-blocking mode. It either loads a bounded whole file through
 * readBounded and decodeTextLines, which also accept UTF-8 after a byte order mark, or streams the
 * file through LineReader's sliding buffer. Writing goes through AtomicFile: open creates a
 * temporary file beside the resolved target, write and writeLines fill it, and commit syncs,
 * closes and renames it over the target. The first failure sticks and removes the temporary file.
 * failWriteStageForTesting sets a file-wide stage that the matching AtomicFile step then reports
 * as failed.
 */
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
// The one code page used for decoding, encoding and building the byte table of codePageCharacters.
constexpr const char* kCodePage = "windows-1252";
// quoted shows at most this many characters and then adds the full length.
constexpr qsizetype kQuotedChars = 40;

QString systemError() {
  // This must be called right after the failing call, before anything else can change errno.
  return QString::fromLocal8Bit(std::strerror(errno));
}

// "1024 KiB", "16 MiB", "100 bytes".
QString sizeText(qint64 bytes) {
  constexpr qint64 kMiB = 1024 * 1024;
  // Whole MiB are used only above 4 MiB. So 4 MiB shows as "4096 KiB", 16 MiB as "16 MiB", and the
  // 1 MiB text-file limit as "1024 KiB".
  if (bytes > 4 * kMiB && bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  if (bytes % 1024 == 0) return QStringLiteral("%1 KiB").arg(bytes / 1024);
  return QStringLiteral("%1 bytes").arg(bytes);
}

// Opens a regular file for reading, without blocking, so a FIFO or a terminal named here is
// refused instead of waiting for input. Returns the descriptor, or -1 with error set.
int openRegularFile(const QString& path, struct stat* st, QString* error) {
  // With O_NONBLOCK, opening a FIFO returns at once instead of waiting for a writer, so fstat can
  // refuse it. Reads of a regular file are unaffected.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // ENOENT gets its own short wording; other errors keep the system's text.
    if (error) *error = errno == ENOENT ? QStringLiteral("file not found") : systemError();
    return -1;
  }
  // Every failure after open closes fd, so the caller owns a descriptor only when one is returned.
  QString why;
  if (::fstat(fd, st) != 0) {
    why = systemError();
  } else if (!S_ISREG(st->st_mode)) {
    why = QStringLiteral("it is not a regular file");
  } else {
    return fd;
  }
  ::close(fd);
  if (error) *error = why;
  return -1;
}

// Reads a regular file of at most maxBytes; a larger one is refused with tooLarge.
std::optional<QByteArray> readBounded(const QString& path, qint64 maxBytes, const QString& tooLarge,
                                      QString* error) {
  struct stat st {};
  const int fd = openRegularFile(path, &st, error);
  if (fd < 0) return std::nullopt;
  const auto fail = [fd, error](const QString& why) -> std::optional<QByteArray> {
    ::close(fd);
    if (error) *error = why;
    return std::nullopt;
  };
  // A file already too large by fstat's size is refused before anything is allocated.
  if (st.st_size > maxBytes) return fail(tooLarge);
  // Room for what fstat saw and one byte more, which shows whether the file has grown since.
  QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, Qt::Uninitialized);
  qsizetype got = 0;
  for (;;) {
    // When the buffer is full, a buffer that already holds more than maxBytes means the file grew
    // past the limit. Otherwise the buffer doubles, capped at maxBytes + 1. For example, with
    // maxBytes 100 and a file fstat saw at 10 bytes that keeps growing, the buffer goes 11, 22,
    // 44, 88, 101; once 101 bytes are read, got exceeds 100 and the file is refused.
    if (got == bytes.size()) {
      if (got > maxBytes) return fail(tooLarge);
      bytes.resize(std::min<qsizetype>(2 * bytes.size(), maxBytes + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    // An interrupted read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(systemError());
    if (n == 0) break;
    got += n;
  }
  if (got > maxBytes) return fail(tooLarge);
  ::close(fd);
  // This drops the spare byte and any unused room left by growth.
  bytes.truncate(got);
  return bytes;
}

// The 256 characters of the code page: each byte, decoded.
const QString& codePageCharacters() {
  // Built once, on first use. Character i is what byte i decodes to, and LineReader::next indexes
  // it by byte value.
  static const QString characters = [] {
    QByteArray bytes(256, '\0');
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    QStringDecoder decode(kCodePage);
    return QString(decode(bytes));
  }();
  return characters;
}

// The code point is written as at least four upper-case hex digits; for example, 0x3B1 gives
// "U+03B1".
QString unencodableMessage(char32_t c) {
  return QStringLiteral(
             "the character \u201C%1\u201D (U+%2) cannot be stored in a Windows-1252 text file")
      .arg(QString::fromUcs4(&c, 1))
      .arg(QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

const QString kNotText = QStringLiteral("it holds NUL bytes, it is no text file");
const QString kUtf16 = QStringLiteral("it is UTF-16 text (byte order mark), not Windows-1252 text");
const QString kBadUtf8 =
    QStringLiteral("it starts with a UTF-8 byte order mark but is not UTF-8 text");

}  // namespace

// A lone CR, a lone LF and CR LF each end one line, and text after the last line end forms a final
// line. For example, "a\r\nb\rc\n" gives a, b and c. "" gives no lines, and "\n" gives one empty
// line.
QStringList splitLines(const QString& text) {
  QStringList lines;
  const qsizetype n = text.size();
  qsizetype start = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.sliced(start, i - start));
    // A CR followed directly by LF is one line end, so the LF is skipped.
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
  // The UTF-16 marks are tested before NUL bytes. UTF-16 text of ASCII characters is full of NULs
  // and would otherwise get the less telling message.
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return refuse(kUtf16);
  if (bytes.contains('\0')) return refuse(kNotText);
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    // Stateless: a character cut off at the end is an error, not left waiting for more bytes.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // mid(3) removes the mark. The decoder then also drops a second mark that follows at once,
    // while a later one is kept as a character.
    const QString text = decode(bytes.mid(3));
    if (decode.hasError()) return refuse(kBadUtf8);
    return splitLines(text);
  }
  return decodeLines(bytes);
}

bool isPlainFileName(const QString& name) {
  // Any "..", even inside a name such as "a..b", is refused; an empty name passes.
  return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."));
}

bool isPrintable(const QString& text) {
  for (const QChar c : text) {
    // Most text is plain ASCII, printable without asking the Unicode tables.
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) continue;
    // Control characters, tab and DEL among them, and the replacement character left by a failed
    // decode make the text unprintable. Other non-ASCII characters pass.
    if (c.category() == QChar::Other_Control || c == QChar::ReplacementCharacter) return false;
  }
  return true;
}

QString quoted(const QString& text) {
  QString out = QStringLiteral("\"");
  for (const QChar c : text.left(kQuotedChars)) {
    // A control character is escaped as \x plus at least two hex digits, so a tab becomes \x09.
    if (c.category() == QChar::Other_Control) {
      out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QChar(u'0'));
    } else {
      out += c;
    }
  }
  out += u'"';
  // For example, a 100-character text shows its first 40 characters, the closing quote and "...
  // (100 characters)".
  if (text.size() > kQuotedChars) out += QStringLiteral("... (%1 characters)").arg(text.size());
  return out;
}

QStringList decodeLines(const QByteArray& bytes) {
  QStringDecoder decode(kCodePage);
  return splitLines(decode(bytes));
}

QByteArray encodeLines(const QStringList& lines) {
  // Every line, the last one included, ends in CR LF, and an empty list gives no bytes. writeLines
  // and writeTextLinesAtomic run firstUnencodable before this.
  QStringEncoder encode(kCodePage);
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += encode(line);
    bytes += "\r\n";
  }
  return bytes;
}

std::optional<char32_t> firstUnencodable(const QStringList& lines) {
  const QString& codePage = codePageCharacters();
  for (const QString& line : lines) {
    for (const char32_t c : line.toUcs4()) {
      // A character fits only when it appears somewhere in the 256-character table. Characters
      // above U+FFFF and U+FFFD are refused outright.
      if (c > 0xFFFF || c == 0xFFFD || !codePage.contains(QChar(static_cast<char16_t>(c)))) {
        return c;
      }
    }
  }
  return std::nullopt;
}

LineReader::LineReader(qsizetype maxLineBytes, qsizetype readBytes)
    : maxLineBytes_(maxLineBytes), readBytes_(std::max<qsizetype>(readBytes, 1)) {}

LineReader::~LineReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineReader::open(const QString& path) {
  struct stat st {};
  // On failure, fd_ stays -1 and error_ holds the reason, so next() then returns nothing.
  fd_ = openRegularFile(path, &st, &error_);
  return fd_ >= 0;
}

// Once error_ is set, next() returns nothing from then on.
std::optional<QString> LineReader::fail(const QString& why) {
  error_ = why;
  return std::nullopt;
}

// Reads the next piece of the file behind what the buffer holds; false at the end or on an error.
bool LineReader::fill() {
  // After a read has returned 0 or failed, no further read is tried.
  if (atEnd_) return false;
  // Consumed bytes before start_ go first, so offsets into the buffer change; next() keeps its
  // scan position relative to start_ because of this.
  buffer_.remove(0, start_);
  start_ = 0;
  const qsizetype had = buffer_.size();
  buffer_.resize(had + readBytes_);
  ssize_t n = 0;
  do {
    n = ::read(fd_, buffer_.data() + had, static_cast<size_t>(readBytes_));
  } while (n < 0 && errno == EINTR);
  // A failed read adds nothing to the buffer.
  buffer_.resize(had + std::max<ssize_t>(n, 0));
  if (n < 0) error_ = systemError();
  if (n <= 0) atEnd_ = true;
  return n > 0;
}

std::optional<QString> LineReader::next() {
  if (fd_ < 0 || !error_.isEmpty()) return std::nullopt;
  if (first_) {
    first_ = false;
    const QByteArray bom("\xEF\xBB\xBF");
    bool more = true;
    while (buffer_.size() < 2 * bom.size() && more) more = fill();
    if (buffer_.startsWith("\xFF\xFE") || buffer_.startsWith("\xFE\xFF")) return fail(kUtf16);
    if (buffer_.startsWith(bom)) {
      utf8_ = true;
      // As for the whole text: a second mark right after the first is dropped, a later one kept.
      start_ = buffer_.sliced(bom.size()).startsWith(bom) ? 2 * bom.size() : bom.size();
    }
  }
  qsizetype end = start_;
  for (;;) {
    while (end < buffer_.size() && buffer_.at(end) != '\r' && buffer_.at(end) != '\n') ++end;
    if (end - start_ > maxLineBytes_) {
      return fail(QStringLiteral("line %1 is longer than %2 bytes")
                      .arg(lineNumber_ + 1)
                      .arg(maxLineBytes_));
    }
    // A CR that ends what was read may be the first half of a CR LF.
    const bool lineEnds =
        end < buffer_.size() && (buffer_.at(end) == '\n' || end + 1 < buffer_.size() || atEnd_);
    // Otherwise more is read and the scan goes on; at the end of the file, whatever was read forms
    // the last line.
    if (lineEnds || atEnd_) break;
    // fill() resets start_ to 0, so the scan position is kept as an offset from start_.
    const qsizetype offset = end - start_;
    fill();
    if (!error_.isEmpty()) return std::nullopt;
    end = start_ + offset;
  }
  // Nothing is left, so a final line end does not yield an extra empty line.
  if (start_ == buffer_.size()) return std::nullopt;
  const QByteArray bytes = buffer_.sliced(start_, end - start_);
  // The NUL is refused in the line that holds it; earlier lines were already returned.
  if (bytes.contains('\0')) return fail(kNotText);
  start_ = end;
  if (start_ < buffer_.size()) {
    const bool crLf =
        buffer_.at(start_) == '\r' && start_ + 1 < buffer_.size() && buffer_.at(start_ + 1) == '\n';
    // Skips the line end: two bytes for CR LF, one otherwise. A CR reaches here only with a byte
    // after it or at the end of the file, so a CR LF split across reads is taken whole.
    start_ += crLf ? 2 : 1;
  }
  ++lineNumber_;
  if (utf8_) {
    // A character cut off by the line end is an error, and a mark within the text a character.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                    QStringDecoder::Flag::ConvertInitialBom);
    QString line = decode(bytes);
    if (decode.hasError()) return fail(kBadUtf8);
    return line;
  }
  // Without a UTF-8 mark, each byte becomes exactly one character through the table.
  const QString& table = codePageCharacters();
  QString line(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    line[i] = table.at(static_cast<unsigned char>(bytes.at(i)));
  }
  return line;
}

namespace {
// This is file-wide, so a test's setting reaches every AtomicFile until it is set back to None.
WriteStage failingStage = WriteStage::None;

bool stageFails(WriteStage stage) {
  return failingStage == stage;
}

const QString kSimulated = QStringLiteral("simulated failure");

// Where the bytes of path live: the file itself, or the end of its chain of links.
QString resolvedTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return path;
  const QString canonical = info.canonicalFilePath();
  // A chain that ends nowhere has no canonical path, so the first link's own target is written
  // instead.
  return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

}  // namespace

void failWriteStageForTesting(WriteStage stage) {
  failingStage = stage;
}

AtomicFile::AtomicFile(const QString& path) {
  // The temporary file sits in the target's folder, so rename() stays within one file system. Its
  // name holds the process id; with id 4711, /d/rec.txt gives "/d/.rec.txt.4711.tmp".
  const QFileInfo target(resolvedTarget(path));
  target_ = target.filePath();
  temp_ = target.absolutePath() + QStringLiteral("/.") + target.fileName() +
          QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
}

AtomicFile::~AtomicFile() {
  // Without a commit, the temporary file is removed. After a commit, created_ is false and nothing
  // is removed.
  discard();
}

void AtomicFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Only a file this object created is unlinked.
  if (created_) ::unlink(QFile::encodeName(temp_).constData());
  created_ = false;
}

bool AtomicFile::fail(const QString& why) {
  // The first reason is kept; later failures do not overwrite it.
  if (!failed_) error_ = why;
  failed_ = true;
  discard();
  return false;
}

bool AtomicFile::open() {
  if (failed_) return false;
  if (stageFails(WriteStage::Create)) return fail(kSimulated);
  fd_ =
      ::open(QFile::encodeName(temp_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) return fail(systemError());
  created_ = true;
  struct stat old {};
  // An existing target passes its permission bits to the new file. A new target keeps the mode the
  // umask gives.
  if (::stat(QFile::encodeName(target_).constData(), &old) == 0 &&
      ::fchmod(fd_, old.st_mode & 07777) != 0) {
    return fail(systemError());
  }
  return true;
}

bool AtomicFile::write(const QByteArray& bytes) {
  if (failed_) return false;
  if (fd_ < 0) return fail(QStringLiteral("the file is not open"));
  if (stageFails(WriteStage::Write)) return fail(kSimulated);
  // When the disk fills, write() takes what fits and the next call gives the reason.
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n =
        ::write(fd_, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(systemError());
    // done advances through partial writes until every byte is written.
    done += n;
  }
  return true;
}

bool AtomicFile::writeLines(const QStringList& lines) {
  // The whole text is checked before any byte goes out. A refused line writes nothing and removes
  // the temporary file.
  if (const auto c = firstUnencodable(lines)) return fail(unencodableMessage(*c));
  return write(encodeLines(lines));
}

bool AtomicFile::commit() {
  if (failed_) return false;
  if (fd_ < 0) return fail(QStringLiteral("the file is not open"));
  // fsync runs before the rename, so the data is on disk before the target's name points at it. A
  // simulated Flush failure sets errno to EIO for the message.
  const bool syncFailed = stageFails(WriteStage::Flush) ? (errno = EIO, true) : ::fsync(fd_) != 0;
  if (syncFailed) return fail(systemError());
  // Some file systems report a full disk only when the file is closed.
  const int closed = ::close(fd_);
  // fd_ is cleared whether or not close failed, so discard() does not close the descriptor a
  // second time.
  fd_ = -1;
  if (closed != 0) return fail(systemError());
  if (stageFails(WriteStage::Rename)) return fail(kSimulated);
  // rename() replaces the target in one step: readers see the old file or the new one.
  if (::rename(QFile::encodeName(temp_).constData(), QFile::encodeName(target_).constData()) != 0) {
    return fail(systemError());
  }
  // The temporary file is now the target, so discard() must not unlink it.
  created_ = false;
  return true;
}

bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error) {
  AtomicFile file(path);
  // The steps stop at the first failure, and the destructor then removes the temporary file.
  if (file.open() && file.write(bytes) && file.commit()) return true;
  if (error) *error = file.error();
  return false;
}

bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error) {
  // This is checked before any file is created, so a refused line leaves no temporary file behind.
  if (const auto c = firstUnencodable(lines)) {
    if (error) *error = unencodableMessage(*c);
    return false;
  }
  return writeFileAtomic(path, encodeLines(lines), error);
}

}  // namespace zondrel::text
