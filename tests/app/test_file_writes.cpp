#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <functional>
#include <thread>

#include "FormFixture.h"
#include "app/SettingsFile.h"
#include "app/controls/ControlBase.h"
#include "core/Settings.h"

using namespace zondrel;

namespace {

QString notice(app::Form1& f) {
  return f.ui().StatusNotice->caption();
}

mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st.st_mode & 07777;
}

class FileWrites : public test::FormFixture {};

// Runs what in a child process and returns the text it gives back: a file system of the test's
// own, or a limit on the size of files, must not reach the tests that follow.
QString inChild(const std::function<QString()>& what) {
  int fds[2];
  if (::pipe(fds) != 0) return QStringLiteral("no pipe");
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    const QByteArray out = what().toUtf8();
    [[maybe_unused]] const auto n =
        ::write(fds[1], out.constData(), static_cast<size_t>(out.size()));
    ::_exit(0);
  }
  ::close(fds[1]);
  QByteArray got;
  char buffer[512];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, n);
  ::close(fds[0]);
  ::waitpid(child, nullptr, 0);
  return QString::fromUtf8(got);
}

// Writes 40 KiB over a file holding "old" where only part of it fits; gives back the error, what
// the file holds afterwards and the temporary files left beside it.
QString writeWhereItDoesNotFit(const QString& path) {
  QString error;
  if (!text::writeFileAtomic(path, "old")) return QStringLiteral("cannot write the old file");
  if (text::writeFileAtomic(path, QByteArray(40 * 1024, 'x'), &error)) {
    return QStringLiteral("written whole");
  }
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  const QStringList left =
      QFileInfo(path).dir().entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden);
  return error + u'|' + QString::fromLatin1(file.readAll()) + u'|' + left.join(u' ');
}

}  // namespace

TEST(TextFileWrite, RefusesCharactersWindows1252CannotHoldAndNamesThem) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.txt"));
  ASSERT_TRUE(text::writeTextLinesAtomic(path, {QStringLiteral("old")}));
  const struct {
    QString text;
    QString named;
  } refused[] = {
      {QStringLiteral("Ohm \u03A9"), QStringLiteral("\u201C\u03A9\u201D (U+03A9)")},
      {QStringLiteral("ok\u0151"), QStringLiteral("\u201C\u0151\u201D (U+0151)")},
      {QStringLiteral("x \U0001F600 y"), QStringLiteral("\u201C\U0001F600\u201D (U+1F600)")},
  };
  for (const auto& c : refused) {
    QString error;
    EXPECT_FALSE(text::writeTextLinesAtomic(path, {QStringLiteral("first"), c.text}, &error));
    EXPECT_TRUE(error.contains(c.named)) << error.toStdString();
    EXPECT_EQ(text::readTextLines(path).value(), QStringList{QStringLiteral("old")});
  }
  const QString kept = QStringLiteral("\u20AC \u00FF \u0152 \u00E9 \u001A");
  ASSERT_TRUE(text::writeTextLinesAtomic(path, {kept}));
  EXPECT_EQ(text::readTextLines(path).value(), QStringList{kept});
}

TEST_F(FileWrites, ASaveWithACharacterTheFileCannotHoldIsRefusedByName) {
  app::Form1& f = start();
  f.ui().Record->click();
  f.ui().EditBreak->click();
  f.ui().Comment->setText(QStringLiteral("50 \u03A9 resistor"));
  f.ui().SaveName->setText(QStringLiteral("Omega"));
  f.ui().SaveRecord->click();
  EXPECT_FALSE(QFile::exists(work->path(QStringLiteral("Records/Records_Omega.txt"))));
  EXPECT_TRUE(notice(f).contains(QStringLiteral("\u03A9"))) << notice(f).toStdString();
  EXPECT_EQ(f.steps().count(), 1) << "the editor keeps its steps";
}

TEST_F(FileWrites, SettingsAreWrittenThroughALinkAndKeepTheirPermissions) {
  // The real file elsewhere, private to its owner; Data/zondrel.ini links to it.
  const QString real = dir.filePath(QStringLiteral("private/zondrel.ini"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(real).path()));
  ASSERT_TRUE(QFile::rename(settingsPath(), real));
  ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0600), 0);
  ASSERT_TRUE(QFile::link(real, settingsPath()));

  app::Form1& f = start();
  app::SaveSettings(f, core::settings_keys::kSplash, QStringLiteral("FALSE"));

  EXPECT_TRUE(QFileInfo(settingsPath()).isSymLink());
  EXPECT_EQ(settingAfter(core::settings_keys::kSplash), QStringLiteral("FALSE"));
  EXPECT_EQ(modeOf(real), 0600u);
  EXPECT_TRUE(QDir(QFileInfo(real).path())
                  .entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden)
                  .isEmpty());
}

TEST(TextFileWrite, ADiskThatFillsDuringTheWriteGivesTheSystemsReason) {
  QTemporaryDir dir;
  const QString got = inChild([&dir] {
    // A 64 KiB file system of the child's own, two thirds full before the write begins.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(dir.path()).constData(), "tmpfs", 0, "size=64k") != 0) {
      return QStringLiteral("no file system of our own: %1").arg(std::strerror(errno));
    }
    QFile filler(dir.filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly) || filler.write(QByteArray(44 * 1024, 'f')) < 0) {
      return QStringLiteral("cannot fill");
    }
    filler.close();
    return writeWhereItDoesNotFit(dir.filePath(QStringLiteral("t.txt")));
  });
  if (got.startsWith(QStringLiteral("no file system"))) GTEST_SKIP() << got.toStdString();
  EXPECT_EQ(got.toStdString(), std::string(std::strerror(ENOSPC)) + "|old|");
}

TEST(TextFileWrite, AFileSizeLimitReachedDuringTheWriteGivesTheSystemsReason) {
  QTemporaryDir dir;
  const QString got = inChild([&dir] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{16 * 1024, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return QStringLiteral("no limit");
    return writeWhereItDoesNotFit(dir.filePath(QStringLiteral("t.txt")));
  });
  EXPECT_EQ(got.toStdString(), std::string(std::strerror(EFBIG)) + "|old|");
}

TEST(TextFileWrite, AFailedSyncGivesTheSystemsReason) {
  QTemporaryDir dir;
  text::failWriteStageForTesting(text::WriteStage::Flush);
  QString error;
  const bool written = text::writeTextLinesAtomic(dir.filePath(QStringLiteral("t.txt")),
                                                  {QStringLiteral("x")}, &error);
  text::failWriteStageForTesting(text::WriteStage::None);
  EXPECT_FALSE(written);
  EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EIO)));
}

TEST(WorkFolderSeed, RemovesOnlyTheTemporaryFilesOfWritersThatAreGone) {
  QTemporaryDir dir;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const struct {
    QString name;
    bool removed;
  } files[] = {
      {QStringLiteral("Data/.zondrel.ini.%1.tmp").arg(gone), true},
      {QStringLiteral("Records/.Records_A.txt.%1.tmp").arg(gone), true},
      {QStringLiteral("Data/.zondrel.ini.%1.tmp").arg(::getpid()), false},
      {QStringLiteral("Data/.zondrel.ini.1.tmp"), false},
      {QStringLiteral("Data/.mine.tmp"), false},
      {QStringLiteral("Data/zondrel.%1.tmp").arg(gone), false},
  };
  for (const auto& f : files) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QFileInfo(f.name).path()));
    QFile file(dir.filePath(f.name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  core::WorkFolder(dir.path(), QStringLiteral(ZONDREL_SOURCE_DATA_DIR)).seed();
  for (const auto& f : files) {
    EXPECT_EQ(QFile::exists(dir.filePath(f.name)), !f.removed) << f.name.toStdString();
  }
}

TEST(WorkFolderSeed, TwoInstancesFillingAnEmptyFolderAtOnceReportNothing) {
  for (int round = 0; round < 20; ++round) {
    QTemporaryDir dir;
    const core::WorkFolder work(dir.path(), QStringLiteral(ZONDREL_SOURCE_DATA_DIR));
    QStringList first;
    QStringList second;
    std::thread other([&] { second = work.seed(); });
    first = work.seed();
    other.join();
    ASSERT_EQ(first, QStringList{}) << "round " << round;
    ASSERT_EQ(second, QStringList{}) << "round " << round;
    ASSERT_TRUE(
        core::readSettings(work.path(QStringLiteral("Data/zondrel.ini"))).problems.isEmpty());
  }
}

TEST_F(FileWrites, ASettingsFileWithoutItsKeysIsReportedKeptAndPutBack) {
  const QByteArray cases[] = {QByteArray(), QByteArray("\x00\x01\xfe\xff\x80garbage\r\n", 12),
                              QByteArray("\xEF\xBB\xBF"), QByteArray("\xEF\xBB\xBF\r\n"),
                              QByteArray("language\r\nlang_eng.txt\r\n")};
  for (const QByteArray& bytes : cases) {
    {
      QFile file(settingsPath());
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(bytes);
    }
    app::Form1& f = start();
    EXPECT_TRUE(notice(f).contains(QStringLiteral("Data/zondrel.ini"))) << notice(f).toStdString();
    QFile backup(settingsPath() + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), bytes);
    app::SaveSettings(f, core::settings_keys::kSplash, QStringLiteral("FALSE"));
    EXPECT_EQ(settingAfter(core::settings_keys::kSplash), QStringLiteral("FALSE"));
    EXPECT_EQ(core::readSettings(settingsPath()).values.instrumentNames.value()[21],
              QStringLiteral("Accordion"));
    form.reset();
  }
}

TEST_F(FileWrites, AByteOrderMarkBeforeTheFirstKeyIsSkipped) {
  setSetting(core::settings_keys::kPollInterval, QStringLiteral("25"));
  QFile file(settingsPath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = "\xEF\xBB\xBF" + file.readAll();
  file.close();
  ASSERT_TRUE(text::writeFileAtomic(settingsPath(), bytes));

  app::Form1& f = start();
  EXPECT_EQ(f.state().pollInterval, 25);
  EXPECT_FALSE(notice(f).contains(QStringLiteral("zondrel.ini"))) << notice(f).toStdString();
  app::SaveSettings(f, core::settings_keys::kLanguage, QStringLiteral("lang_eng.txt"));
  EXPECT_EQ(core::readSettings(settingsPath()).values.languageFile.value(),
            QStringLiteral("lang_eng.txt"));
}

namespace {

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The shipped settings with the user's choices: English, no splash, instrument 40 fixed.
QStringList usersSettings() {
  QStringList lines =
      text::readTextLines(QStringLiteral(ZONDREL_SOURCE_DATA_DIR "/Data/zondrel.ini")).value();
  lines = core::replaceSettingValue(lines, core::settings_keys::kLanguage,
                                    QStringLiteral("lang_eng.txt"));
  lines = core::replaceSettingValue(lines, core::settings_keys::kSplash, QStringLiteral("FALSE"));
  return core::replaceSettingValue(lines, core::settings_keys::kStoreInstrument,
                                   QStringLiteral("40"));
}

}  // namespace

TEST_F(FileWrites, ASettingsFileThatLacksAnEntryOrSpellsAKeyLooselyStaysAsTheUserMadeIt) {
  const auto without = [](QStringList lines, const QString& key) {
    lines.remove(lines.indexOf(key), 2);
    return lines;
  };
  const auto respelled = [](QStringList lines, const QString& key, const QString& as) {
    lines[lines.indexOf(key)] = as;
    return lines;
  };
  const QStringList user = usersSettings();
  const struct {
    const char* what;
    QStringList lines;
  } cases[] = {
      {"no VRSPEED:", without(user, core::settings_keys::kPollInterval)},
      {"no HELPEDIT:", without(user, core::settings_keys::kHelpEdit)},
      {"a blank after LANGUAGE:",
       respelled(user, core::settings_keys::kLanguage, QStringLiteral("LANGUAGE: "))},
      {"small letters",
       respelled(respelled(user, core::settings_keys::kLanguage, QStringLiteral("language:")),
                 core::settings_keys::kSplash, QStringLiteral("Splash:"))},
  };
  for (const auto& c : cases) {
    writeSettings(c.lines);
    const QByteArray before = bytesOf(settingsPath());
    app::Form1& f = start();
    EXPECT_EQ(bytesOf(settingsPath()), before) << c.what;
    EXPECT_FALSE(QFile::exists(settingsPath() + QStringLiteral(".bak"))) << c.what;
    EXPECT_EQ(f.state().languageFile, QStringLiteral("lang_eng.txt")) << c.what;
    EXPECT_EQ(f.state().splashSetting, QStringLiteral("FALSE")) << c.what;
    EXPECT_EQ(f.state().activeInstrument, 40) << c.what;
    EXPECT_EQ(f.state().pollInterval, 10) << c.what;
    // A later choice reaches the user's key line, which stays as it was written.
    app::SaveSettings(f, core::settings_keys::kLanguage, QStringLiteral("lang_fre.txt"));
    EXPECT_EQ(core::readSettings(settingsPath()).values.languageFile.value(),
              QStringLiteral("lang_fre.txt"))
        << c.what;
    EXPECT_EQ(settingsLines().size(), c.lines.size()) << c.what;
    form.reset();
  }
  // A missing entry is named, with the file.
  writeSettings(without(user, core::settings_keys::kPollInterval));
  app::Form1& f = start();
  EXPECT_TRUE(notice(f).contains(QStringLiteral("Data/zondrel.ini"))) << notice(f).toStdString();
  EXPECT_TRUE(notice(f).contains(core::settings_keys::kPollInterval)) << notice(f).toStdString();
}

TEST_F(FileWrites, ACrOnlySettingsFileWithoutLanguageIsRewrittenLineForLineWithCrLf) {
  QStringList lines = usersSettings();
  lines.remove(lines.indexOf(core::settings_keys::kLanguage), 2);
  const QByteArray crOnly = text::encodeLines(lines).replace("\r\n", "\r");
  ASSERT_TRUE(text::writeFileAtomic(settingsPath(), crOnly));
  app::Form1& f = start();
  EXPECT_EQ(bytesOf(settingsPath()), crOnly);
  EXPECT_EQ(f.state().activeInstrument, 40);

  // A key the file does not hold: the same lines, now ended by CR LF.
  app::SaveSettings(f, core::settings_keys::kLanguage, QStringLiteral("lang_fre.txt"));
  EXPECT_EQ(bytesOf(settingsPath()), text::encodeLines(lines));
  app::SaveSettings(f, core::settings_keys::kSplash, QStringLiteral("TRUE"));
  EXPECT_EQ(bytesOf(settingsPath()),
            text::encodeLines(core::replaceSettingValue(lines, core::settings_keys::kSplash,
                                                        QStringLiteral("TRUE"))));
  EXPECT_FALSE(QFile::exists(settingsPath() + QStringLiteral(".bak")));
}

TEST(SettingsReaderRange, ValuesOutsideTheirRangeAreRefused) {
  namespace k = core::settings_keys;
  const struct {
    QString key;
    QString value;
  } refused[] = {
      {k::kPollInterval, QStringLiteral("4294967297")},
      {k::kPollInterval, QStringLiteral("1001")},
      {k::kPollInterval, QStringLiteral("-5")},
      {k::kPollInterval, QStringLiteral("0")},
      {k::kStoreInstrument, QStringLiteral("4294967297")},
  };
  for (const auto& c : refused) {
    const core::SettingsReadResult r = core::parseSettingsLines({c.key, c.value});
    EXPECT_FALSE(r.problems.isEmpty()) << c.value.toStdString();
    EXPECT_TRUE(r.problems.join(u' ').contains(c.value)) << r.problems.join(u' ').toStdString();
    EXPECT_FALSE(r.values.pollInterval.has_value());
    EXPECT_EQ(r.values.storedInstrument.value_or(0), 0);
  }
  EXPECT_EQ(
      core::parseSettingsLines({k::kPollInterval, QStringLiteral("1000")}).values.pollInterval,
      1000);
}
