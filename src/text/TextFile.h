#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zondrel::text {

// Text files of the working folder: Windows-1252, lines written with CR LF; CR LF, LF and CR
// alone are all read as line ends.

// Every file this program reads is a small text file; a larger one is refused whole.
inline constexpr qint64 kMaxTextFileBytes = 1024 * 1024;

// The file's lines, or nothing when it cannot be read: it does not exist, is no regular file,
// is larger than kMaxTextFileBytes or is no text (see decodeTextLines). A final line end does
// not start a further, empty line.
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

// The bytes of any file from outside, or nothing when it cannot be read: it does not exist, is
// no regular file (a FIFO or a device is refused at once, never waited for) or holds more than
// maxBytes, also when it grows while it is read.
std::optional<QByteArray> readRegularFile(const QString& path, qint64 maxBytes,
                                          QString* error = nullptr);

// The lines of a text file's bytes, or nothing for bytes that are no text: NUL bytes or a UTF-16
// byte order mark. A UTF-8 byte order mark is dropped and the rest read as UTF-8.
std::optional<QStringList> decodeTextLines(const QByteArray& bytes, QString* error = nullptr);

// Whether a name read from a file names a file inside the folder it is looked up in: it holds
// no path separator and no "..".
bool isPlainFileName(const QString& name);

// Whether every character of the text can be shown: no control character, no character that
// failed to decode.
bool isPrintable(const QString& text);

// The text for a message: in quotes, at most a few dozen characters, control characters escaped.
QString quoted(const QString& text);

// Splits decoded text into lines by the rules above.
QStringList splitLines(const QString& text);
// The lines of a file's bytes: decoded from Windows-1252, then split.
QStringList decodeLines(const QByteArray& bytes);

QByteArray encodeLines(const QStringList& lines);
// The first character of the lines that Windows-1252 cannot hold, or nothing when all fit.
std::optional<char32_t> firstUnencodable(const QStringList& lines);

// Reads a text file one line at a time, so that its size is no limit: only a line longer than
// maxLineBytes is refused. The file must be a regular file; it is decoded as readTextLines does
// (Windows-1252, or UTF-8 after a UTF-8 byte order mark; NUL bytes and UTF-16 are refused).
class LineReader {
 public:
  // readBytes: how much one read of the file takes; tests make it small.
  explicit LineReader(qsizetype maxLineBytes, qsizetype readBytes = 64 * 1024);
  ~LineReader();
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  bool open(const QString& path);
  // The next line, or nothing at the end of the file or on a failure (error() then says which).
  std::optional<QString> next();
  // The number of the line next() returned last, counted from 1.
  qint64 lineNumber() const { return lineNumber_; }
  // Empty unless reading failed.
  const QString& error() const { return error_; }

 private:
  bool fill();
  std::optional<QString> fail(const QString& why);

  qsizetype maxLineBytes_;
  qsizetype readBytes_;
  int fd_ = -1;
  QByteArray buffer_;
  qsizetype start_ = 0;
  bool atEnd_ = false;
  bool first_ = true;
  bool utf8_ = false;
  qint64 lineNumber_ = 0;
  QString error_;
};

// A file written in pieces to a temporary file beside the target, which commit() renames over
// the target: until then, and after any failure, the target is as it was, and the temporary file
// is removed when the object goes. A symbolic link is written through: its target is replaced and
// keeps its permissions. Each call returns false once anything failed; error() then gives the
// reason, the system's own where the system refused.
class AtomicFile {
 public:
  explicit AtomicFile(const QString& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool open();
  bool write(const QByteArray& bytes);
  // The lines, each ended by CR LF; lines with a character Windows-1252 cannot hold are refused,
  // naming it.
  bool writeLines(const QStringList& lines);
  bool commit();
  const QString& error() const { return error_; }

 private:
  bool fail(const QString& why);
  void discard();

  QString target_;
  QString temp_;
  int fd_ = -1;
  bool created_ = false;
  bool failed_ = false;
  QString error_;
};

// Writes the lines to a temporary file beside the target and renames it over the target, so a
// failure at any point leaves the old file as it was. A symbolic link is written through: its
// target is replaced and keeps its permissions. Lines with a character that Windows-1252 cannot
// hold are refused, naming it. Returns false and sets error on failure.
bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr);
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The stages of an atomic write, for tests that make one of them fail.
enum class WriteStage { None, Create, Write, Flush, Rename };
void failWriteStageForTesting(WriteStage stage);

}  // namespace zondrel::text
