#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace zondrel::core {

inline constexpr int kButtonSlots = 71;  // per-button tables: slots 0..70, 0..67 used
inline constexpr int kButtonCount = 68;

// The window-level values the subsystems share, with their start-up values. Values set by the
// Load event start here empty, as before it runs.
struct AppState {
  QString crlf;
  QString dataFolder;
  QString txtExt;
  QString iniExt;
  QString languageFile;
  QHash<QString, QString> namedTexts;  // the language file's "#@key" entries
  QString splashSetting;
  QString helpEditSetting;
  int pollInterval = 0;
  std::array<QString, 201> instrumentNames{};  // slots 1..128 used

  int selectedInstrument = 0;
  int activeInstrument = 0;

  QString noteTableFile;
  std::uint32_t keyColour = 0;
  std::uint32_t highlightColour = 0;
  int markedKeys = 0;
  bool sidePanelOpen = false;
  bool compactLayout = false;  // the editor's narrow step list

  std::array<QString, 5> infoTexts{};  // slots 1..4: German, English, Spanish, French
  QString scrollTitle;
  QString scrollText;
  int scrollPos = 0;
  bool languageChanged = false;
  QString acceptChordCaption;

  bool recordingBlinkOn = false;            // the recording caption's wide half is shown
  std::optional<QString> savedEditorLabel;  // present while it is marked for a recording

  std::array<QString, kButtonSlots> buttonNotes{};
  std::array<QString, kButtonSlots> noteNames{};
  std::array<QString, kButtonSlots> noteCaptions{};
  // The buttons show the computer keyboard's letters, which are no note names.
  bool keysShowLetters = false;
};

}  // namespace zondrel::core
