#include "app/SettingsFile.h"

#include <QFileInfo>

#include "app/Form1.h"
#include "app/Language.h"
#include "app/core/Settings.h"

namespace zondrel::app {

namespace {
QString relativeSettingsPath(const AppState& s) {
  return s.dataFolder + kSettingsFile + s.iniExt;
}
}  // namespace

int ReadSettings(Form1& form) {
  AppState& s = form.state();
  const QString relative = relativeSettingsPath(s);
  const QString path = form.work().path(relative);
  const SettingsReadResult r = readSettings(path);
  const SettingsValues& v = r.values;

  if (v.languageFile) s.languageFile = *v.languageFile;
  if (v.splashSetting) s.splashSetting = *v.splashSetting;
  if (v.helpEditSetting) s.helpEditSetting = *v.helpEditSetting;
  if (v.pollInterval) s.pollInterval = *v.pollInterval;
  if (v.instrumentNames) {
    for (int i = 0; i < kInstrumentCount; ++i) {
      s.instrumentNames[static_cast<std::size_t>(i + 1)] =
          (*v.instrumentNames)[static_cast<std::size_t>(i)];
    }
  }

  QStringList problems = r.problems;
  if (r.opened && !r.missingKeys.isEmpty()) {
    problems << QStringLiteral("it lacks the keys %1, so their values could not be stored")
                    .arg(r.missingKeys.join(QStringLiteral(" ")));
  }
  if (!problems.isEmpty()) {
    const bool brokenFile = !r.opened || r.endsEarly || !r.missingKeys.isEmpty();
    QString message =
        QStringLiteral("Settings file %1: %2.").arg(relative, problems.join(QStringLiteral("; ")));
    if (brokenFile) {
      QString error;
      const QString shipped = form.work().shippedPath(relative);
      if (restoreSettingsFile(path, shipped, v, &error)) {
        message += r.opened ? QStringLiteral(
                                  " The values it held are used; the file was completed "
                                  "from the shipped one (the old file is kept as %1.bak).")
                                  .arg(relative)
                            : QStringLiteral(
                                  " Built-in defaults are used; the shipped settings file "
                                  "was put back.");
      } else {
        message += QStringLiteral(
                       " Built-in defaults are used; the settings file could not be "
                       "put back (%1).")
                       .arg(error);
      }
    } else {
      message += QStringLiteral(" Defaults are used for those values.");
    }
    form.notify(message);
  }
  return v.storedInstrument.value_or(0);
}

void SaveSettings(Form1& form, const QString& key, const QString& value) {
  AppState& s = form.state();
  if (s.languageChanged) {
    s.languageChanged = false;
    ShowInfoText(form);
  }
  const QString relative = relativeSettingsPath(s);
  const QString path = form.work().path(relative);
  QString error;
  if (!QFileInfo::exists(path)) {
    // The writer changes entries but never adds one; a vanished file is put back first.
    if (!restoreSettingsFile(path, form.work().shippedPath(relative), {}, &error)) {
      form.notify(QStringLiteral("Settings file %1 is missing and could not be put back (%2); "
                                 "the setting was not stored.")
                      .arg(relative, error));
      return;
    }
  }
  if (!saveSetting(path, key, value, &error)) {
    form.notify(QStringLiteral("Settings file %1 could not be written (%2); it is unchanged.")
                    .arg(relative, error));
  }
}

}  // namespace zondrel::app
