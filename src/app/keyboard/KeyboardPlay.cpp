#include "app/keyboard/KeyboardPlay.h"

#include "app/Form1.h"
#include "app/Hints.h"
#include "app/board/BoardPresenter.h"
#include "app/editing/EditorPresenter.h"
#include "app/keyboard/KeyboardPresenter.h"
#include "app/library/LibraryPresenter.h"
#include "app/playback/Playback.h"

namespace zondrel::app::keyboard {

KeyboardPresenter* buildKeyboard(core::Core& core, Form1& form, Controls& ui, QObject* parent) {
  Presenters& p = form.presenters();
  KeyboardWidgets widgets{.window = &form,
                          .playButton = ui.VRMode,
                          .stopPicture = p.playback->stopPicture(),
                          .caption = ui.Label28,
                          .bellows = ui.Label29,
                          .output = ui.Ausgabe,
                          .poll = ui.Online};
  KeyboardNeeds needs;
  needs.layout = [&form] { return form.keyboardLayout(); };
  needs.stopPlayback = [&p] { p.playback->stop(); };
  needs.endRecording = [&p] { p.editor->endRecording(); };
  needs.loadNoteTable = [&p] { p.board->loadNoteTable(); };
  needs.showPickedRecord = [&p] { p.library->showPickedRecord(); };
  needs.clearComment = [&p] { p.library->clearPickedComment(); };
  needs.resetKeyColours = [&p] { p.board->resetKeyColours(); };
  needs.firstNoteSounded = [&form] { form.hints().firstNoteSounded(); };
  needs.showChordHint = [&form] { form.hints().showChordHint(); };
  needs.enableStepTools = [&p](bool enabled) { p.editor->enableStepTools(enabled); };
  return new KeyboardPresenter(core, form, std::move(widgets), std::move(needs), parent);
}

}  // namespace zondrel::app::keyboard
