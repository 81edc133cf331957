#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace zondrel::core {
struct AppState;
}

namespace zondrel::app {

class CheckBox;
class CommandButton;
class Label;
class ListBox;
class WindowFrame;
class Window;

inline constexpr int kOpenPanelWidthTwips = 19350;
inline constexpr int kClosedPanelWidthTwips = 15165;
inline constexpr int kCompactWidthTwips = 14065;

// The controls that open and close the side panel, narrow the editor's step list, and show or
// hide the lists and the help beside it.
struct PanelWidgets {
  CommandButton* expand = nullptr;
  // The hidden twin that holds the expand button's two pictures.
  const CommandButton* expandPictures = nullptr;
  CommandButton* shrink = nullptr;
  ListBox* steps = nullptr;
  Label* pendingStep = nullptr;
  CommandButton* chordTest = nullptr;
  // The switches of the note list, the help panels and the number list, and what they show.
  CheckBox* showNotes = nullptr;
  CheckBox* showHelp = nullptr;
  CheckBox* showNumbers = nullptr;
  ListBox* notes = nullptr;
  QWidget* help1 = nullptr;
  QWidget* help2 = nullptr;
  ListBox* numbers = nullptr;
};

// What the panels ask of the rest of the window: the MIDI input chooser shows with the side
// panel, and the help choice is stored.
struct PanelLinks {
  std::function<void(bool shown)> showMidiInputs;
  std::function<void(const QString& key, const QString& value)> storeSetting;
};

// The side panel with the instrument chooser, the two widths of the editor's step list and the
// switches of the lists and the help.
class PanelPresenter : public QObject {
 public:
  PanelPresenter(core::AppState& state, Window& window, WindowFrame& frame, PanelWidgets widgets,
                 PanelLinks links, QObject* parent = nullptr);

  void closePanel();
  void openPanel();
  // The two sizes of the editor's step list.
  void compactEditorLayout();
  void restoreEditorLayout();
  // Back to the normal width when the window is not at it.
  void restoreEditorLayoutIfCompact();

  void expandClicked();
  void shrinkClicked();
  // Show or hide the note list, the help panels (the choice is stored) and the number list.
  void showNotesClicked();
  void showHelpClicked();
  void showNumbersClicked();

 private:
  QRect designPixels(QWidget* w) const;
  void setWidthPixels(QWidget* w, int width);
  void setLeftPixels(QWidget* w, int left);

  core::AppState& state_;
  Window& window_;
  WindowFrame& frame_;
  PanelWidgets w_;
  PanelLinks links_;
};

}  // namespace zondrel::app
