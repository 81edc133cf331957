#include "app/SettingsFile.h"

#include <QFileInfo>

#include "app/Form1.h"
#include "app/Language.h"
#include "core/Settings.h"

namespace zondrel::app {

using core::AppState;
using core::kInstrumentCount;
using core::readSettings;
using core::restoreSettingsFile;
using core::saveSetting;
using core::SettingsReadResult;
using core::SettingsValues;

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
    problems << form.text("ui.msg.settingsLacksKeys").arg(r.missingKeys.join(QStringLiteral(" ")));
  }
  if (!problems.isEmpty()) {
    // A file that merely lacks an entry is the user's: its other values are used and it stays.
    const bool brokenFile = !r.opened || r.endsEarly || r.unrecognised();
    QString message =
        form.text("ui.msg.settingsProblem").arg(relative, problems.join(QStringLiteral("; ")));
    if (brokenFile) {
      QString error;
      const QString shipped = form.work().shippedPath(relative);
      if (restoreSettingsFile(path, shipped, v, &error)) {
        message += r.opened ? form.text("ui.msg.settingsCompleted").arg(relative)
                            : form.text("ui.msg.settingsPutBack");
      } else {
        message += form.text("ui.msg.settingsNotPutBack").arg(error);
      }
    } else {
      message += form.text("ui.msg.settingsDefaults");
    }
    form.notify(message);
  }
  return v.storedInstrument.value_or(0);
}

void SaveSettings(Form1& form, const QString& key, const QString& value) {
  AppState& s = form.state();
  if (s.languageChanged) {
    s.languageChanged = false;
    ShowInfoText(form.state(), form.ui().AccordDisplay);
  }
  const QString relative = relativeSettingsPath(s);
  const QString path = form.work().path(relative);
  QString error;
  if (!QFileInfo::exists(path)) {
    // The writer changes entries but never adds one; a vanished file is put back first.
    if (!restoreSettingsFile(path, form.work().shippedPath(relative), {}, &error)) {
      form.notify(form.text("ui.msg.settingsMissing").arg(relative, error));
      return;
    }
  }
  if (!saveSetting(path, key, value, &error)) {
    form.notify(form.text("ui.msg.settingsNotWritten").arg(relative, error));
  }
}

}  // namespace zondrel::app
