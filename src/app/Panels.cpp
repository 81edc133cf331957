#include "app/Panels.h"

#include "app/Form1.h"
#include "app/SettingsFile.h"
#include "app/core/Settings.h"

namespace zondrel::app {

void Check2_Click(Form1& form) {
  const bool show = form.check(QStringLiteral("Check2"))->value();
  form.control(QStringLiteral("Tafel1"))->setVisible(show);
  form.control(QStringLiteral("Tafel2"))->setVisible(show);
  const QString value = show ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  SaveSettings(form, settings_keys::kHelpEdit, value);
  form.state().helpEditSetting = value;
}

}  // namespace zondrel::app
