#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace zondrel::app {

// Text files of the working folder: Windows-1252, lines written with CR LF; CR LF, LF and CR
// alone are all read as line ends.

// The file's lines, or nothing when it cannot be opened. A final line end does not start a
// further, empty line.
std::optional<QStringList> readTextLines(const QString& path, QString* error = nullptr);

// Splits decoded text into lines by the rules above.
QStringList splitLines(const QString& text);
// The lines of a file's bytes: decoded from Windows-1252, then split.
QStringList decodeLines(const QByteArray& bytes);

QByteArray encodeLines(const QStringList& lines);
// The first character of the lines that Windows-1252 cannot hold, or nothing when all fit.
std::optional<char32_t> firstUnencodable(const QStringList& lines);

// Writes the lines to a temporary file beside the target and renames it over the target, so a
// failure at any point leaves the old file as it was. A symbolic link is written through: its
// target is replaced and keeps its permissions. Lines with a character that Windows-1252 cannot
// hold are refused, naming it. Returns false and sets error on failure.
bool writeTextLinesAtomic(const QString& path, const QStringList& lines, QString* error = nullptr);
bool writeFileAtomic(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The stages of an atomic write, for tests that make one of them fail.
enum class WriteStage { None, Create, Write, Flush, Rename };
void failWriteStageForTesting(WriteStage stage);

}  // namespace zondrel::app
