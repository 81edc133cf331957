#pragma once

namespace zondrel::app {
class Form1;
}

namespace zondrel::records::ui {

// Shows records or lessons in the record list, as RecordLession says, with the matching title.
void ApplyListFilter(app::Form1& form);

}  // namespace zondrel::records::ui
