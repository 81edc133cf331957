#pragma once

namespace zondrel::app {

class Form1;

// The one-line first-start hint: shown while the working folder's first-start mark is there
// (it is left when the settings file is first seeded), taken down for good by the first note.
void ShowFirstStartHint(Form1& form);
void FirstNoteSounded(Form1& form);

// Free play: a hint under the buttons while the marked buttons mix pull and push.
void ShowChordHint(Form1& form);

}  // namespace zondrel::app
