#pragma once

#include <QString>
#include <vector>

namespace zondrel::core {
struct AppState;
}

namespace zondrel::app {

class Form1;
class Window;

// A text the program sets in English that users read in their language: its key in the
// language files ("#@key") and the English text, which is also the text when a file lacks it.
struct UiText {
  const char* key;
  const char* english;
};
// Every such text: captions and list rows the handlers set, tooltips, check box captions,
// messages and hints.
const std::vector<UiText>& uiTexts();

// The English text of a key, as the program holds it.
QString englishText(const char* key);

// What a control shows for a text the program holds: the text in the chosen language when the
// program knows it, the text itself otherwise.
QString shownText(const Window& window, const QString& held);
// The same for a text with note names (step rows, the tuning, the step being built), which are
// shown in the language's note naming; comment rows ("* ...") keep their letters.
QString shownWithNotes(const Window& window, const core::AppState& state, const QString& held);
// The same for the captions of the buttons and of the markers over them, which name notes
// unless the buttons show the computer keyboard's letters.
QString shownButtonCaption(const Window& window, const core::AppState& state, const QString& held);

// Lets every caption, list row and tooltip of the window follow the language from now on.
void InstallLanguageTexts(Form1& form);

}  // namespace zondrel::app
