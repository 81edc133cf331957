#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "core/Settings.h"
#include "text/TextFile.h"

using namespace zondrel::core;
using namespace zondrel::text;

namespace {
void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
}
}  // namespace

TEST(SafeRead, OnlySmallRegularTextFilesAreRead) {
  QTemporaryDir dir;
  const auto at = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
  ASSERT_EQ(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), at("zero-link")));
  writeBytes(at("large"), QByteArray(kMaxTextFileBytes + 1, 'a'));
  writeBytes(at("nul"), QByteArray("line\0one\r\n", 10));
  writeBytes(at("utf16"), QByteArray("\xFF\xFEl\0i\0", 6));
  writeBytes(at("bad-utf8"), QByteArray("\xEF\xBB\xBFgr\xFC\xDF"));
  const struct {
    QString path;
    const char* reason;
  } refused[] = {
      {QStringLiteral("/dev/zero"), "not a regular file"},
      {at("zero-link"), "not a regular file"},
      {at("fifo"), "not a regular file"},
      {dir.path(), "not a regular file"},
      {at("missing"), "file not found"},
      {at("large"), "larger than 1024 KiB"},
      {at("nul"), "NUL bytes"},
      {at("utf16"), "UTF-16"},
      {at("bad-utf8"), "byte order mark but is not UTF-8"},
  };
  for (const auto& r : refused) {
    QElapsedTimer clock;
    clock.start();
    QString error;
    EXPECT_FALSE(readTextLines(r.path, &error).has_value()) << r.path.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(r.reason))) << error.toStdString();
    EXPECT_LT(clock.elapsed(), 1000) << r.path.toStdString();
  }

  // A UTF-8 byte order mark marks UTF-8 text; a file of exactly the limit is read.
  writeBytes(at("utf8"), QByteArray("\xEF\xBB\xBF\xC3\x87"
                                    "a\r\nb"));
  EXPECT_EQ(readTextLines(at("utf8")).value(), (QStringList{QStringLiteral("Ça"), "b"}));
  writeBytes(at("limit"), QByteArray(kMaxTextFileBytes, 'a'));
  EXPECT_EQ(readTextLines(at("limit")).value().first().size(), kMaxTextFileBytes);
}

// Files that are not text (MIDI files) are read through the same checks with a limit of their
// own, which holds while the file is read, not only by the size the file system reports.
TEST(SafeRead, AnyOutsideFileIsARegularFileWithinItsLimit) {
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString exact = dir.filePath(QStringLiteral("exact"));
  writeBytes(exact, QByteArray(2048, '\0'));
  const struct {
    QString path;
    qint64 limit;
    const char* reason;
  } refused[] = {
      {fifo, 1 << 24, "not a regular file"},
      {QStringLiteral("/dev/zero"), 1 << 24, "not a regular file"},
      {QStringLiteral("/dev/null"), 1 << 24, "not a regular file"},
      {exact, 2047, "larger than 2047 bytes"},
      // The kernel reports a size of 0 for this file and then gives more than that.
      {QStringLiteral("/proc/self/status"), 16, "larger than 16 bytes"},
  };
  for (const auto& r : refused) {
    QString error;
    EXPECT_FALSE(readRegularFile(r.path, r.limit, &error)) << r.path.toStdString();
    EXPECT_TRUE(error.contains(QString::fromLatin1(r.reason))) << error.toStdString();
  }
  EXPECT_EQ(readRegularFile(exact, 2048).value(), QByteArray(2048, '\0'));
  EXPECT_TRUE(
      readRegularFile(QStringLiteral("/proc/self/status"), 1 << 20).value().startsWith("Name:"));
}

TEST(SafeRead, NamesReadFromFilesArePlainFileNames) {
  for (const char* name : {"Notes_G-C-F.txt", "lang_eng.txt", "Notes_Bb Eb Ab.TXT"})
    EXPECT_TRUE(isPlainFileName(QString::fromLatin1(name))) << name;
  for (const char* name : {"../../../../dev/zero", "../Data/zondrel.ini", "/dev/stdin", "..",
                           "sub/Notes_X.txt", "..\\Data\\zondrel.ini"})
    EXPECT_FALSE(isPlainFileName(QString::fromLatin1(name))) << name;
}

TEST(SafeRead, QuotedTextIsShortAndShowsControlCharacters) {
  EXPECT_EQ(quoted(QStringLiteral("05/12/")), QStringLiteral("\"05/12/\""));
  EXPECT_EQ(quoted(QString::fromUtf16(u"a\u0000b\tc\u001b", 6)),
            QStringLiteral("\"a\\x00b\\x09c\\x1b\""));
  const QString q = quoted(QString(100000, u'x'));
  EXPECT_LT(q.size(), 80);
  EXPECT_TRUE(q.endsWith(QStringLiteral("(100000 characters)"))) << q.toStdString();

  EXPECT_TRUE(isPrintable(QStringLiteral("Accorde übernehmen Ça")));
  EXPECT_FALSE(isPrintable(QStringLiteral("tab\there")));
  EXPECT_FALSE(isPrintable(QString(QChar::ReplacementCharacter)));
}

TEST(SafeRead, SettingsQuoteABadValueShort) {
  const SettingsReadResult r =
      parseSettingsLines({QStringLiteral("VRSPEED:"), QString(100000, u'9') + u'x'});
  ASSERT_EQ(r.problems.size(), 1);
  EXPECT_LT(r.problems.first().size(), 200) << r.problems.first().toStdString();
}
