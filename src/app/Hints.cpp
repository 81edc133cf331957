#include "app/Hints.h"

#include <QFile>
#include <vector>

#include "accordion/Grid.h"
#include "app/Form1.h"
#include "app/SettingsFile.h"
#include "app/UiTexts.h"
#include "core/DesktopLanguage.h"

namespace zondrel::app {

using core::AppState;
using core::firstStartMarkPath;
using core::ProgramMode;

namespace {
QString markPath(const Form1& form) {
  const AppState& s = form.state();
  return firstStartMarkPath(form.work().path(s.dataFolder + kSettingsFile + s.iniExt));
}
}  // namespace

void ShowFirstStartHint(Form1& form) {
  Label* hint = form.ui().FirstStartHint;
  hint->setCaption(englishText("ui.firstStartHint"));
  hint->setVisible(QFile::exists(markPath(form)));
}

void FirstNoteSounded(Form1& form) {
  Label* hint = form.ui().FirstStartHint;
  if (!hint->isVisible()) return;
  hint->hide();
  QFile::remove(markPath(form));
}

void ShowChordHint(Form1& form) {
  const AppState& s = form.state();
  std::vector<int> marked;
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    if (form.Keys(i)->backColor() == s.highlightColour) marked.push_back(i);
  }
  form.ui().ChordHint->setVisible(form.mode() == ProgramMode::FreePlay &&
                                  accordion::mixesDirections(marked));
}

}  // namespace zondrel::app
