#include "app/Hints.h"

#include <QFile>
#include <vector>

#include "accordion/Grid.h"
#include "app/SettingsFile.h"
#include "app/UiTexts.h"
#include "app/Window.h"
#include "app/controls/CommandButton.h"
#include "app/controls/SimpleControls.h"
#include "core/Core.h"
#include "core/DesktopLanguage.h"

namespace zondrel::app {

using core::AppState;
using core::firstStartMarkPath;
using core::ProgramMode;

HintPresenter::HintPresenter(core::Core& core, Window& window, Label* firstStartHint,
                             Label* chordHint, QObject* parent)
    : QObject(parent),
      core_(core),
      window_(window),
      firstStartHint_(firstStartHint),
      chordHint_(chordHint) {}

QString HintPresenter::markPath() const {
  const AppState& s = core_.state();
  return firstStartMarkPath(core_.work().path(s.dataFolder + kSettingsFile + s.iniExt));
}

void HintPresenter::showFirstStartHint() {
  firstStartHint_->setCaption(englishText("ui.firstStartHint"));
  firstStartHint_->setVisible(QFile::exists(markPath()));
}

void HintPresenter::firstNoteSounded() {
  if (!firstStartHint_->isVisible()) return;
  firstStartHint_->hide();
  QFile::remove(markPath());
}

void HintPresenter::showChordHint() {
  const AppState& s = core_.state();
  std::vector<int> marked;
  for (int i = 0; i < accordion::kButtonCount; ++i) {
    if (window_.boardButton(i)->backColor() == s.highlightColour) marked.push_back(i);
  }
  chordHint_->setVisible(core_.mode() == ProgramMode::FreePlay &&
                         accordion::mixesDirections(marked));
}

}  // namespace zondrel::app
