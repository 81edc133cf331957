#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace zondrel::core {

// The language file for a locale name such as "de_AT.UTF-8", "fr" or "es-MX": German, English,
// Spanish or French; English for any other language.
QString languageFileForLocale(const QString& locale);

// The language file for the desktop's language. The variables are looked at as gettext does:
// LANGUAGE (a list; its first language the program speaks wins) unless the messages locale is
// "C", then LC_ALL, LC_MESSAGES, LANG; when none is set, the system locale decides.
QString desktopLanguageFile(const std::function<QString(const char*)>& environment,
                            const QString& systemLocale);
// The same for the running program's environment and QLocale::system().
QString desktopLanguageFile();

class WorkFolder;

// Seeds the working folder; when that made its settings file, this is the first start there:
// the settings file gets languageFile after "LANGUAGE:" and the first-start mark is left beside
// it. A settings file that was there is never changed. Returns the problems met.
QStringList seedWithLanguage(const WorkFolder& work, const QString& languageFile);

// The first start in a working folder: the settings file was just seeded from the shipped one.
// Writes the desktop's language file after "LANGUAGE:" and leaves the first-start mark beside it.
// Returns false, with the reason, when the file could not be changed.
bool prepareFirstStart(const QString& settingsPath, const QString& languageFile,
                       QString* error = nullptr);

// The mark that keeps the one-line first-start hint shown until the first note sounds.
QString firstStartMarkPath(const QString& settingsPath);

}  // namespace zondrel::core
