#include "app/board/NoteTableUi.h"

#include "app/Form1.h"
#include "app/board/BoardPresenter.h"

namespace zondrel::app::board {

bool LoadNoteTable(app::Form1& form) {
  return form.presenters().board->loadNoteTable();
}

void ResetKeyColours(app::Form1& form) {
  form.presenters().board->resetKeyColours();
}

}  // namespace zondrel::app::board
