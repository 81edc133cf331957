#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include "core/DesktopLanguage.h"
#include "core/WorkFolder.h"
#include "text/TextFile.h"

using namespace zondrel;

TEST(DesktopLanguage, FollowsTheDesktopsLocale) {
  struct Case {
    QHash<QString, QString> env;
    QString system;
    QString file;
  };
  const QString ger = QStringLiteral("lang_ger.txt"), eng = QStringLiteral("lang_eng.txt"),
                spa = QStringLiteral("lang_spa.txt"), fre = QStringLiteral("lang_fre.txt");
  const Case cases[] = {
      {{{"LANG", "de_DE.UTF-8"}}, "en_US", ger},
      {{{"LANG", "de_AT.UTF-8@euro"}}, "", ger},
      {{{"LANG", "fr_CA.UTF-8"}}, "", fre},
      {{{"LANG", "es_MX.UTF-8"}}, "", spa},
      {{{"LANG", "en_GB.UTF-8"}}, "de_DE", eng},
      {{{"LANG", "it_IT.UTF-8"}}, "de_DE", eng},
      {{{"LANG", "ja_JP.UTF-8"}}, "", eng},
      {{{"LANG", "C.UTF-8"}}, "fr_FR", eng},
      {{{"LANG", "POSIX"}, {"LANGUAGE", "de"}}, "", eng},
      {{{"LC_ALL", "es_ES.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "", spa},
      {{{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "", ger},
      {{{"LANGUAGE", "it:fr:de"}, {"LANG", "en_US.UTF-8"}}, "", fre},
      {{{"LANGUAGE", "pt_BR"}, {"LANG", "de_CH.UTF-8"}}, "", ger},
      {{}, "fr_BE", fre},
      {{}, "es", spa},
      {{}, "C", eng},
      {{}, "", eng},
  };
  for (const Case& c : cases) {
    const auto env = [&c](const char* name) { return c.env.value(QString::fromLatin1(name)); };
    EXPECT_EQ(core::desktopLanguageFile(env, c.system), c.file)
        << c.env.value("LANGUAGE").toStdString() << " | " << c.env.value("LANG").toStdString()
        << " | " << c.system.toStdString();
  }
}

namespace {
QString languageIn(const QString& settingsPath) {
  const QStringList lines = text::readTextLines(settingsPath).value_or(QStringList{});
  const qsizetype i = lines.indexOf(QStringLiteral("LANGUAGE:"));
  return i >= 0 && i + 1 < lines.size() ? lines.at(i + 1) : QString();
}
}  // namespace

TEST(DesktopLanguage, OnlyAFreshlySeededSettingsFileTakesIt) {
  QTemporaryDir dir;
  const core::WorkFolder work(dir.path(), QStringLiteral(ZONDREL_SOURCE_DATA_DIR));
  const QString settings = work.path(QStringLiteral("Data/zondrel.ini"));
  const QString mark = core::firstStartMarkPath(settings);

  EXPECT_TRUE(core::seedWithLanguage(work, QStringLiteral("lang_fre.txt")).isEmpty());
  EXPECT_EQ(languageIn(settings), QStringLiteral("lang_fre.txt"));
  EXPECT_TRUE(QFile::exists(mark));
  const QStringList shipped = *text::readTextLines(work.shippedPath("Data/zondrel.ini"));
  QStringList written = *text::readTextLines(settings);
  written[written.indexOf(QStringLiteral("LANGUAGE:")) + 1] = QStringLiteral("lang_ger.txt");
  EXPECT_EQ(written, shipped) << "only the language line differs from the shipped file";

  // A later start, or a user's own file, keeps every byte.
  ASSERT_TRUE(QFile::remove(mark));
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  EXPECT_TRUE(core::seedWithLanguage(work, QStringLiteral("lang_spa.txt")).isEmpty());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
  EXPECT_FALSE(QFile::exists(mark));
}
