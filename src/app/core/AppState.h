#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "editor/StoreTarget.h"

namespace zondrel::app {

inline constexpr int kButtonSlots = 71;  // per-button tables: slots 0..70, 0..67 used
inline constexpr int kButtonCount = 68;
inline constexpr int kVoiceSlots = 11;  // chord voices: slots 0..10, 1..4 used

// The window-level values the subsystems share, with their start-up values. Values set by the
// Load event start here empty, as before it runs.
struct AppState {
  QString crlf;
  QString dataFolder;
  QString txtExt;
  QString iniExt;
  QString languageFile;
  QString splashSetting;
  QString helpEditSetting;
  int pollInterval = 0;
  std::array<QString, 201> instrumentNames{};  // slots 1..128 used

  int selectedInstrument = 0;
  int activeInstrument = 0;

  QString playMode;
  QString noteTableFile;
  std::uint32_t keyColour = 0;
  std::uint32_t highlightColour = 0;
  int tempo = 0;
  int tempoOffset = 0;
  bool endReached = false;
  int markedKeys = 0;
  editor::StoreTarget storeTarget;  // where the editor stores the next step
  int listClickPhase = 0;
  bool sidePanelOpen = false;
  bool compactLayout = false;  // the editor's narrow step list

  std::array<QString, 5> infoTexts{};  // slots 1..4: German, English, Spanish, French
  QString scrollTitle;
  QString scrollText;
  int scrollPos = 0;
  bool languageChanged = false;
  QString acceptChordCaption;

  QString inputMode;  // "EDIT" while the step editor is open
  int storeCount = 0;
  bool ignoreListClick = false;
  int selectedStep = 0;
  QString savedEditorLabel;
  int lastRecordedCode = 0;  // -10: no chord recorded

  // Play arrays and play state: positions 1..N the steps of a loaded record, 0 the start.
  std::array<QString, 501> stepButtons{};
  std::array<QString, 501> stepNotes{};
  int stepCount = 0;
  int playPos = 0;
  int playDirection = 0;
  bool playStarted = false;

  std::array<QString, kButtonSlots> buttonNotes{};
  std::array<QString, kButtonSlots> noteNames{};
  std::array<QString, kButtonSlots> noteCaptions{};
};

}  // namespace zondrel::app
