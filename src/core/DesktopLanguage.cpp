#include "core/DesktopLanguage.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "core/Settings.h"
#include "core/WorkFolder.h"
#include "text/TextFile.h"

namespace zondrel::core {

namespace {

// "de_AT.UTF-8@euro" gives "de"; "C" and "POSIX" give nothing.
QString languageCode(const QString& locale) {
  QString code = locale.section(u'.', 0, 0).section(u'@', 0, 0);
  code = code.section(u'_', 0, 0).section(u'-', 0, 0).toLower();
  if (code == QStringLiteral("c") || code == QStringLiteral("posix")) return {};
  return code;
}

QString fileForCode(const QString& code) {
  if (code == QStringLiteral("de")) return QStringLiteral("lang_ger.txt");
  if (code == QStringLiteral("es")) return QStringLiteral("lang_spa.txt");
  if (code == QStringLiteral("fr")) return QStringLiteral("lang_fre.txt");
  if (code == QStringLiteral("en")) return QStringLiteral("lang_eng.txt");
  return {};
}

}  // namespace

QString languageFileForLocale(const QString& locale) {
  const QString file = fileForCode(languageCode(locale));
  return file.isEmpty() ? QStringLiteral("lang_eng.txt") : file;
}

QString desktopLanguageFile(const std::function<QString(const char*)>& environment,
                            const QString& systemLocale) {
  QString messages;
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    messages = environment(name);
    if (!messages.isEmpty()) break;
  }
  const bool plainC = !messages.isEmpty() && languageCode(messages).isEmpty();
  if (!plainC) {
    for (const QString& entry : environment("LANGUAGE").split(u':', Qt::SkipEmptyParts)) {
      const QString file = fileForCode(languageCode(entry));
      if (!file.isEmpty()) return file;
    }
  }
  return languageFileForLocale(messages.isEmpty() ? systemLocale : messages);
}

QString desktopLanguageFile() {
  return desktopLanguageFile([](const char* name) { return qEnvironmentVariable(name); },
                             QLocale::system().name());
}

bool prepareFirstStart(const QString& settingsPath, const QString& languageFile, QString* error) {
  if (!text::writeFileAtomic(firstStartMarkPath(settingsPath), {}, error)) return false;
  return saveSetting(settingsPath, settings_keys::kLanguage, languageFile, error);
}

QStringList seedWithLanguage(const WorkFolder& work, const QString& languageFile) {
  const QString settings = QStringLiteral("Data/zondrel.ini");
  QStringList copied;
  QStringList problems = work.seed(&copied);
  QString error;
  if (copied.contains(settings) && !prepareFirstStart(work.path(settings), languageFile, &error)) {
    problems << QStringLiteral("cannot set the language in %1 (%2)").arg(settings, error);
  }
  return problems;
}

QString firstStartMarkPath(const QString& settingsPath) {
  return QFileInfo(settingsPath).absolutePath() + QStringLiteral("/first-start");
}

}  // namespace zondrel::core
