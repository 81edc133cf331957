#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class QPainter;

namespace zondrel::app {

// Every picture the window uses, by role.
enum class Art {
  // control bar (73 x 25)
  ModeSingle,
  ModeRepeat,
  ModeWait,  // wait mode: the player waits for the learner's chord
  Play,
  Pause,
  Stop,
  Keyboard,
  Editor,
  Recording,  // the editor button's disabled look, also the live-recording look
  Cancel,
  // editor column
  StoreAppend,     // 73 x 57: a new chord entering below the last row
  StoreReplace,    // 73 x 57: a new chord going onto the highlighted row
  StoreInsert,     // 73 x 57: a new chord going in between two rows
  GestureReplace,  // 57 x 29
  GestureInsert,   // 57 x 29
  DeleteRow,       // 57 x 29
  PauseRing,       // 73 x 25
  PauseMute,       // 73 x 25
  Instrument,      // 67 x 25
  Minus,           // 25 x 25
  Plus,            // 25 x 25
  Save,            // 73 x 33
  NewRecord,       // 73 x 33
  // tempo and panels
  Slower,      // 49 x 25
  Faster,      // 49 x 25
  PanelOpen,   // 29 x 25, shown while the side panel is closed: "open it"
  PanelClose,  // 29 x 25, shown while the side panel is open: "close it"
  NotesOn,     // 29 x 29 picture check boxes, checked and unchecked looks
  NotesOff,
  HelpOn,
  HelpOff,
  NumbersOn,
  NumbersOff,
  RecordIdle,  // 57 x 29 live-recording button
  TestStop,    // 73 x 25 chord test running
  Trash,       // 25 x 25
  FlagGerman,  // 32 x 20
  FlagSpanish,
  FlagEnglish,
  FlagFrench,
  Copyright,  // 25 x 25
  Splash,     // 425 x 169
  Help1,      // 224 x 193
  Help2,      // 224 x 193
  Icon,       // 64 x 64
};

// The size in pixels each picture is drawn at (the size of the control that shows it).
QSize artSize(Art art);
// Drawn once and cached; cheap to call repeatedly.
QPixmap picture(Art art);
// 1300 x 700: wood, title, the dark panel with the 68 button outlines and the two bellows,
// the light bar behind the tempo controls and the framed display of the side panel.
QPixmap background();
QIcon windowIcon();

// The picture at the resolution a target needs, ratio device pixels to each of its pixels: one of
// the window's own pictures comes painted that much larger (from the build's larger copy up to
// twice), any other picture, and any at a ratio up to 1, as it is.
QPixmap sharpPicture(const QPixmap& picture, qreal ratio);
// Draws a picture filling target, at the resolution of the painter's device.
void drawSharp(QPainter& painter, const QRectF& target, const QPixmap& picture);

// The editor's help panels (1 or 2, 224 x 193) in a language: "ger", "eng", "spa" or "fre";
// any other code gives the German panel.
QPixmap helpPanel(int panel, const QString& language);

}  // namespace zondrel::app
